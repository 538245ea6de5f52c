/*
 * Plays a list of sprite frames on a target as a timed action. FrameAnimation holds the retained
 * frames with their timing and loop count, and FrameAnimate retains one and reads it afresh on
 * every update. startWithTarget resets the counters, step drives the base action and ends it once
 * the run limit is hit, and update picks the frame from the elapsed time. stop puts back the
 * remembered frame before it runs the stop callback.
 */
#include "Global/FrameAnimate.h"

#include <algorithm>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

using engine::Sprite;
using engine::SpriteFrame;

// --- FrameAnimation ------------------------------------------------------------------------------

FrameAnimation* FrameAnimation::create(const std::vector<SpriteFrame*>& vecFrames, float fDelayPerUnit, unsigned uLoops) {
    FrameAnimation* pAnimation = new FrameAnimation();
    return finishCreate(pAnimation, pAnimation->init(vecFrames, fDelayPerUnit, uLoops));
}

bool FrameAnimation::init(const std::vector<SpriteFrame*>& vecFrames, float fDelayPerUnit, unsigned uLoops) {
    // Everything is checked before the first retain, so a refused list leaves no frame retained
    // and m_vecFrames empty for the destructor.
    CHECKF(!vecFrames.empty());
    CHECKF(fDelayPerUnit > 0);
    for (SpriteFrame* pFrame : vecFrames) CHECKF(pFrame);
    // One retain per entry: a frame listed twice is retained twice, and the destructor, walking
    // the same list, releases it twice.
    for (SpriteFrame* pFrame : vecFrames) pFrame->retain();
    m_vecFrames = vecFrames;
    m_fDelayPerUnit = fDelayPerUnit;
    m_uLoops = uLoops;
    return true;
}

FrameAnimation::~FrameAnimation() {
    for (SpriteFrame* pFrame : m_vecFrames) pFrame->release();
}

// --- FrameAnimate --------------------------------------------------------------------------------

FrameAnimate* FrameAnimate::create(FrameAnimation* pAnimation) {
    FrameAnimate* pAction = new FrameAnimate();
    return finishCreate(pAction, pAction->initWithAnimation(pAnimation));
}

bool FrameAnimate::initWithAnimation(FrameAnimation* pAnimation) {
    CHECKF(pAnimation);
    pAnimation->retain();
    m_pAnimation = pAnimation;
    // fullDuration reads m_pAnimation, so the member has to be set first.
    return ActionInterval::initWithDuration(fullDuration());
}

FrameAnimate::~FrameAnimate() {
    engine::safeRelease(m_pOrigFrame);
    engine::safeRelease(m_pAnimation);
}

float FrameAnimate::fullDuration() const {
    // For example, 4 frames at 0.1 s, 2 loops and a start delay of 0.5 s give 0.4 * 2 + 0.5 = 1.3
    // s.
    return m_pAnimation->getDuration() * static_cast<float>(m_pAnimation->getLoops()) + m_fDelayStart;
}

void FrameAnimate::setDelayStart(float fSeconds) {
    // Negative values and NaN both fail the comparison and become 0.
    m_fDelayStart = fSeconds > 0 ? fSeconds : 0.0f;
    if (m_pAnimation) m_fDuration = fullDuration();
}

FrameAnimate* FrameAnimate::copyRunSettingsTo(FrameAnimate* pAction) const {
    pAction->m_bIsLimitExecute = m_bIsLimitExecute;
    pAction->m_fLimitExecuteTimes = m_fLimitExecuteTimes;
    pAction->setDelayStart(m_fDelayStart);
    pAction->m_funcUpdate = m_funcUpdate;
    pAction->m_funcStop = m_funcStop;
    return pAction;
}

FrameAnimate* FrameAnimate::clone() const {
    // The clone shares this action's FrameAnimation, so a later setLoops on it affects both.
    FrameAnimate* pAction = create(m_pAnimation);
    if (!pAction) return nullptr;
    return copyRunSettingsTo(pAction);
}

FrameAnimate* FrameAnimate::reverse() const {
    // Frames A, B, C become C, B, A in a separate FrameAnimation; later changes to the original's
    // loops do not reach it.
    std::vector<SpriteFrame*> vecFrames(m_pAnimation->getFrames().rbegin(), m_pAnimation->getFrames().rend());
    FrameAnimation* pBackwards =
        FrameAnimation::create(vecFrames, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    if (!pBackwards) return nullptr;
    pBackwards->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    FrameAnimate* pAction = create(pBackwards);
    if (!pAction) return nullptr;
    return copyRunSettingsTo(pAction);
}

void FrameAnimate::startWithTarget(engine::Node* pTarget) {
    ActionInterval::startWithTarget(pTarget);
    // Drops the frame remembered from an earlier run that was not stopped, before a new one is
    // taken.
    engine::safeRelease(m_pOrigFrame);
    if (m_pAnimation->getRestoreOriginalFrame()) {
        if (auto* pSprite = dynamic_cast<Sprite*>(pTarget)) {
            m_pOrigFrame = pSprite->getSpriteFrame();
            if (m_pOrigFrame) m_pOrigFrame->retain();
        }
    }
    m_nNextFrame = 0;
    m_fNextFrameTime = 0;
    m_uExecutedLoops = 0;
    m_bLimitReached = false;
}

void FrameAnimate::step(float dt) {
    ActionInterval::step(dt);
    // The run-time limit ends the action in the update that reached it.
    if (m_bLimitReached) m_bDone = true;
}

void FrameAnimate::update(float) {
    // Loops may be changed on the animation while it plays, so the duration is worked out again
    // each time.
    m_fDuration = fullDuration();
    // The limit counts from the end of the start delay: with a delay of 1 s and a limit of 3 s the
    // action ends at 4 s elapsed, and that update shows no frame.
    if (m_bIsLimitExecute && m_fElapsed >= m_fDelayStart + m_fLimitExecuteTimes) {
        m_fElapsed = m_fDuration;
        m_bLimitReached = true;
        return;
    }
    if (m_fElapsed < m_fDelayStart) return;
    // A finite animation shows nothing more once its loops are done.
    const unsigned uLoops = m_pAnimation->getLoops();
    if (uLoops != FrameAnimation::kLoopsForever && m_uExecutedLoops >= uLoops) return;
    // startWithTarget sets this time to 0, so the first frame appears in the first update after
    // the delay.
    if (m_fElapsed < m_fNextFrameTime) return;

    const std::vector<SpriteFrame*>& vecFrames = m_pAnimation->getFrames();
    if (auto* pSprite = dynamic_cast<Sprite*>(m_pTarget)) pSprite->setSpriteFrame(vecFrames[static_cast<size_t>(m_nNextFrame)]);
    ++m_nNextFrame;
    // Counted from the actual elapsed time: with a 0.1 s delay, a frame shown at 0.25 s puts the
    // next at 0.35 s. A late update shifts the following frames instead of skipping them.
    m_fNextFrameTime = m_fElapsed + m_pAnimation->getDelayPerUnit();
    if (static_cast<size_t>(m_nNextFrame) >= vecFrames.size()) {
        m_nNextFrame = 0;
        ++m_uExecutedLoops;
    }
    // The counters have already moved on here: after the last of 3 frames the callback reads next
    // frame 0 and one more executed loop.
    if (m_funcUpdate) {
        // A copy: the callback may replace the callbacks of this action.
        Callback funcUpdate = m_funcUpdate;
        funcUpdate(this);
    }
}

void FrameAnimate::stop() {
    if (m_pAnimation->getRestoreOriginalFrame() && m_pTarget) {
        if (auto* pSprite = dynamic_cast<Sprite*>(m_pTarget))
            if (m_pOrigFrame) pSprite->setSpriteFrame(m_pOrigFrame);
    }
    engine::safeRelease(m_pOrigFrame);
    // The callback may remove the target (the action manager holds it until this returns) or
    // replace the callbacks of this action (so it runs from a copy).
    if (m_funcStop) {
        Callback funcStop = m_funcStop;
        funcStop(this);
    }
    ActionInterval::stop();
}
