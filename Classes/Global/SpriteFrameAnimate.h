#pragma once
#include <cstdint>
#include <functional>

#include "scene/Sprite.h"

class FrameAnimate;
class FrameAnimation;

// A sprite that plays a frame animation configured by a row of "frame_animate.csv" and removes
// itself from its parent when the animation ends (loop count reached or run-time limit). One
// that loops forever without a limit stays until its owner removes it.
class SpriteFrameAnimate : public engine::Sprite {
public:
    using Callback = std::function<void(SpriteFrameAnimate*, FrameAnimate*)>;

    // Null (logged) when the row is missing or unusable.
    static SpriteFrameAnimate* createWithId(int64_t i64AnimateId);
    // The same with both callbacks set, already playing.
    static SpriteFrameAnimate* createAndPlay(int64_t i64AnimateId, const Callback& funcUpdate,
                                             const Callback& funcStop);
    ~SpriteFrameAnimate() override;

    // Stops every action of the sprite and runs a new FrameAnimate of its configuration.
    void playAnimate();
    // Seconds the row says it plays (10^9 when it loops forever), limit and delay included.
    float getPlayTime() const;

    int64_t getAnimateId() const { return m_i64AnimateId; }
    FrameAnimation* getAnimationCfg() const { return m_pAnimationCfg; }
    // Set once only (a second call is logged and ignored).
    void setAnimationCfg(FrameAnimation* pAnimation);
    float getPlayScale() const { return m_fPlayScale; }
    void setPlayScale(float fScale) { m_fPlayScale = fScale; }
    bool getIsLimitExecute() const { return m_bIsLimitExecute; }
    void setIsLimitExecute(bool bLimit) { m_bIsLimitExecute = bLimit; }
    float getLimitExecuteTimes() const { return m_fLimitExecuteTimes; }
    void setLimitExecuteTimes(float fSeconds) { m_fLimitExecuteTimes = fSeconds; }
    float getDelayStart() const { return m_fDelayStart; }
    void setDelayStart(float fSeconds) { m_fDelayStart = fSeconds; }
    const Callback& getAnimateUpdateCallback() const { return m_funcUpdate; }
    void setAnimateUpdateCallback(const Callback& func) { m_funcUpdate = func; }
    const Callback& getAnimateStopCallback() const { return m_funcStop; }
    void setAnimateStopCallback(const Callback& func) { m_funcStop = func; }

protected:
    SpriteFrameAnimate() = default;
    bool initWithId(int64_t i64AnimateId);

private:
    int64_t m_i64AnimateId = 0;
    FrameAnimation* m_pAnimationCfg = nullptr;  // retained
    float m_fPlayScale = 1.0f;
    bool m_bIsLimitExecute = false;
    float m_fLimitExecuteTimes = 0;
    float m_fDelayStart = 0;
    Callback m_funcUpdate;
    Callback m_funcStop;
    // The row's numbers, for getPlayTime.
    int64_t m_i64FrameTime = 0;
    int64_t m_i64FrameCount = 0;  // frame_end - frame_beg
    int64_t m_i64Loops = 0;
};
