#pragma once
#include <climits>
#include <functional>
#include <vector>

#include "actions/Action.h"
#include "base/Ref.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// Frames of a sprite animation, shown one after the other, `delay per unit` seconds each, for a
// number of loops.
class FrameAnimation : public engine::Ref {
public:
    static constexpr unsigned kLoopsForever = UINT_MAX;

    // Null (logged) without frames or with a delay that is not above 0. Null frames are refused.
    static FrameAnimation* create(const std::vector<engine::SpriteFrame*>& vecFrames, float fDelayPerUnit,
                                  unsigned uLoops = 1);
    ~FrameAnimation() override;

    const std::vector<engine::SpriteFrame*>& getFrames() const { return m_vecFrames; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    unsigned getLoops() const { return m_uLoops; }
    void setLoops(unsigned uLoops) { m_uLoops = uLoops; }
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool bRestore) { m_bRestoreOriginalFrame = bRestore; }
    // One pass: frames times delay.
    float getDuration() const { return static_cast<float>(m_vecFrames.size()) * m_fDelayPerUnit; }

private:
    FrameAnimation() = default;
    bool init(const std::vector<engine::SpriteFrame*>& vecFrames, float fDelayPerUnit, unsigned uLoops);

    std::vector<engine::SpriteFrame*> m_vecFrames;  // retained
    float m_fDelayPerUnit = 0;
    unsigned m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

// Plays a FrameAnimation on a sprite frame by frame on the action's elapsed time: after an
// optional start delay, one frame every `delay per unit` seconds (at most one frame a frame),
// counting loops; optionally limited to a run time; with a callback on every frame shown and
// one when it stops. The progress fraction is not used.
class FrameAnimate : public engine::ActionInterval {
public:
    using Callback = std::function<void(FrameAnimate*)>;

    // Null (logged) for a null animation.
    static FrameAnimate* create(FrameAnimation* pAnimation);
    ~FrameAnimate() override;

    FrameAnimate* clone() const override;
    // The same frames backwards, with the same timing, loops and restore flag.
    FrameAnimate* reverse() const override;
    void startWithTarget(engine::Node* pTarget) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

    FrameAnimation* getAnimation() const { return m_pAnimation; }
    int getNextFrame() const { return m_nNextFrame; }
    float getNextFrameTime() const { return m_fNextFrameTime; }
    unsigned getExecutedLoops() const { return m_uExecutedLoops; }
    bool getIsLimitExecute() const { return m_bIsLimitExecute; }
    void setIsLimitExecute(bool bLimit) { m_bIsLimitExecute = bLimit; }
    float getLimitExecuteTimes() const { return m_fLimitExecuteTimes; }
    void setLimitExecuteTimes(float fSeconds) { m_fLimitExecuteTimes = fSeconds; }
    float getDelayStart() const { return m_fDelayStart; }
    void setDelayStart(float fSeconds);
    const Callback& getAnimateUpdateCallback() const { return m_funcUpdate; }
    void setAnimateUpdateCallback(const Callback& func) { m_funcUpdate = func; }
    const Callback& getAnimateStopCallback() const { return m_funcStop; }
    void setAnimateStopCallback(const Callback& func) { m_funcStop = func; }

protected:
    FrameAnimate() = default;
    bool initWithAnimation(FrameAnimation* pAnimation);
    // Animation duration times loops plus the start delay.
    float fullDuration() const;
    // A copy of this one's limit, start delay and callbacks on `pAction`, which is returned.
    FrameAnimate* copyRunSettingsTo(FrameAnimate* pAction) const;

    FrameAnimation* m_pAnimation = nullptr;  // retained
    int m_nNextFrame = 0;
    float m_fNextFrameTime = 0;
    unsigned m_uExecutedLoops = 0;
    bool m_bIsLimitExecute = false;
    float m_fLimitExecuteTimes = 0;
    float m_fDelayStart = 0;
    bool m_bLimitReached = false;
    Callback m_funcUpdate;
    Callback m_funcStop;
    engine::SpriteFrame* m_pOrigFrame = nullptr;  // retained while remembered
};
