#pragma once
// Interval actions that change one property of their target over time.
//
// Every action reads its start state in startWithTarget and lands on its exact end value at
// t = 1. "By" actions are relative to the start state; "To" actions end on an absolute value
// and cannot be reversed (reverse() gives a clone and logs).
#include <cstdint>

#include "actions/Action.h"
#include "base/Types.h"

namespace engine {

// Base of the actions that move their target. Moves stack: when something else moves the
// target while this action runs (another move, the game), this action carries on from there.
class PositionInterval : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    // Puts the target at `position` (where this action alone would put it) plus whatever others
    // have moved it by since the start.
    void placeTarget(const Vec2& position);

    Vec2 m_startPosition;
    Vec2 m_previousPosition;
    Vec2 m_drift;
};

class MoveBy : public PositionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDelta(float duration, const Vec2& delta);
    Vec2 m_delta;
};

class MoveTo : public PositionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    // Not reversible: a clone, logged.
    MoveTo* reverse() const override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool initWithPosition(float duration, const Vec2& position);
    Vec2 m_endPosition;
};

// Hops along a straight line: `jumps` arcs of `height`, ending `delta` away.
class JumpBy : public PositionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWithJump(float duration, const Vec2& delta, float height, int jumps);
    // The hop's offset from the start at time t (before t reaches 1).
    Vec2 offsetAt(float t, const Vec2& delta) const;
    Vec2 m_delta;
    float m_fHeight = 0;
    int m_nJumps = 0;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo() = default;
    Vec2 m_endPosition;
};

// A cubic Bezier curve from the start position through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// The points of `config` are relative to the start position.
class BezierBy : public PositionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool initWithConfig(float duration, const BezierConfig& config);
    static Vec2 curveAt(const BezierConfig& relative, float t);
    BezierConfig m_config;
};

// The points of `config` are absolute positions in the target's parent.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierTo() = default;
    BezierConfig m_relative;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithScale(float duration, float scaleX, float scaleY);
    float m_fStartX = 1, m_fStartY = 1;
    float m_fEndX = 1, m_fEndY = 1;
};

// Multiplies the start scale by a factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // The inverse factors; a factor of zero cannot be undone (a clone, logged).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
    float m_fFactorX = 1, m_fFactorY = 1;
};

// Turns the shorter way round to an angle in degrees, ending exactly on that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool initWithAngle(float duration, float degrees);
    float m_fEnd = 0;
    float m_fStart = 0;
    float m_fDiff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool initWithDelta(float duration, float deltaDegrees);
    float m_fDelta = 0;
    float m_fStart = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);
    uint8_t m_toOpacity = 255;
    uint8_t m_fromOpacity = 255;
};

// To opacity 255; reverses into a FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// To opacity 0; reverses into a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool initWithColor(float duration, const Color3B& color);
    Color3B m_to;
    Color3B m_from;
};

// Adds to each colour channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    bool initWithDelta(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    int16_t m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    Color3B m_from;
};

// Waits. Its reverse is the same wait.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override {}

protected:
    DelayTime() = default;
};

// Hides and shows the target `blinks` times; it ends (and stops) with the visibility it had.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink() = default;
    bool initWithBlinks(float duration, int blinks);
    int m_nBlinks = 0;
    bool m_bOriginalVisible = true;
};

}  // namespace engine
