#pragma once
// Actions that happen at once: in a sequence they take no time.
#include <functional>

#include "actions/Action.h"
#include "base/Types.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
    void update(float t) override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
    void update(float t) override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    // Not reversible: a clone, logged.
    Place* reverse() const override;
    void update(float t) override;

protected:
    Place() = default;
    Vec2 m_position;
};

// Sets the horizontal flip of a Sprite target (other nodes are left alone, logged).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;  // the opposite flag
    void update(float t) override;

protected:
    FlipX() = default;
    bool m_bFlipped = false;
};

// Sets the vertical flip of a Sprite target (other nodes are left alone, logged).
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override;
    FlipY* reverse() const override;  // the opposite flag
    void update(float t) override;

protected:
    FlipY() = default;
    bool m_bFlipped = false;
};

// Calls a function. The function may remove the target, even from inside a sequence.
class CallFunc : public ActionInstant {
public:
    // Null for an empty function.
    static CallFunc* create(const std::function<void()>& func);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call
    void update(float t) override;
    virtual void execute();

protected:
    CallFunc() = default;
    std::function<void()> m_function;
};

// Calls a function with the target.
class CallFuncN : public CallFunc {
public:
    // Null for an empty function.
    static CallFuncN* create(const std::function<void(Node*)>& func);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void execute() override;

protected:
    CallFuncN() = default;
    std::function<void(Node*)> m_functionN;
};

// Removes the target from its parent, with clean-up: its actions and callbacks stop.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    // Not reversible: a clone, logged.
    RemoveSelf* reverse() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
};

}  // namespace engine
