/*
 * Turns one table row into a sprite that plays a frame animation and then takes itself off its
 * parent. initWithId reads the row into a FrameAnimation held in m_pAnimationCfg, plus members for
 * scale, delay and run limit. playAnimate builds a new FrameAnimate from those members on each
 * call, so it needs the configuration to be set first. The running action reports back through two
 * lambdas that look up m_funcUpdate and m_funcStop at the moment they fire.
 */
#include "Global/SpriteFrameAnimate.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/FrameAnimate.h"
#include "Global/CreateHelper.h"
#include "files/FileUtils.h"
#include "scene/SpriteFrame.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {
// Columns of "frame_animate.csv".
constexpr int kFrameName = 1;
constexpr int kFrameBeg = 2;
constexpr int kFrameEnd = 3;
constexpr int kFrameTime = 4;
constexpr int kLoops = 5;
constexpr int kEndRestore = 6;
constexpr int kScale = 7;
constexpr int kDelayStart = 8;
constexpr int kLimitExecute = 9;

// More frames than any sheet holds: a row beyond it is broken, not slow to load.
constexpr int64_t kMaxFrames = 1000;
}  // namespace

SpriteFrameAnimate* SpriteFrameAnimate::createWithId(int64_t i64AnimateId) {
    SpriteFrameAnimate* pSprite = new SpriteFrameAnimate();
    return finishCreate(pSprite, pSprite->initWithId(i64AnimateId));
}

// The callbacks are stored before playAnimate starts the action, so even the first update can
// reach funcUpdate. The sprite has no parent yet when it is returned; adding it to the scene is up
// to the caller.
SpriteFrameAnimate* SpriteFrameAnimate::createAndPlay(int64_t i64AnimateId, const Callback& funcUpdate,
                                                      const Callback& funcStop) {
    SpriteFrameAnimate* pSprite = createWithId(i64AnimateId);
    if (!pSprite) return nullptr;
    pSprite->setAnimateUpdateCallback(funcUpdate);
    pSprite->setAnimateStopCallback(funcStop);
    pSprite->playAnimate();
    return pSprite;
}

// Gives back the reference that setAnimationCfg took.
SpriteFrameAnimate::~SpriteFrameAnimate() { engine::safeRelease(m_pAnimationCfg); }

bool SpriteFrameAnimate::initWithId(int64_t i64AnimateId) {
    CHECKF(Sprite::init());
    // The table is keyed by int, so a wider id is refused here; narrowing it first could silently
    // pick another row.
    CHECKF(i64AnimateId >= INT_MIN && i64AnimateId <= INT_MAX);
    const int nId = static_cast<int>(i64AnimateId);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_frame_animate, nId));
    m_i64AnimateId = i64AnimateId;

    const int64_t nFrameBeg = pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kFrameBeg);
    const int64_t nFrameEnd = pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kFrameEnd);
    CHECKF(nFrameEnd > nFrameBeg);
    // Both ends are loaded, so a difference of 999 is the largest accepted and means 1000 frames.
    CHECKF(nFrameEnd - nFrameBeg < kMaxFrames);
    const int64_t i64FrameTime = pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kFrameTime);
    const float fFrameTime = static_cast<float>(i64FrameTime) / 1000.0f;
    CHECKF(fFrameTime > 0.f);

    // The row stores the scale in ten-thousandths and the delay in milliseconds: 15000 becomes a
    // scale of 1.5, and 500 becomes 0.5 seconds. The limit below is taken as whole seconds without
    // conversion.
    m_fPlayScale = static_cast<float>(pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kScale)) / 10000.0f;
    m_fDelayStart =
        static_cast<float>(pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kDelayStart)) / 1000.0f;
    const int64_t i64Limit = pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kLimitExecute);
    m_bIsLimitExecute = i64Limit > 0;
    if (m_bIsLimitExecute) m_fLimitExecuteTimes = static_cast<float>(i64Limit);

    const std::string strFrameName = pTables->GetStrSingle(CONST_TABLE_TYPE_frame_animate, nId, kFrameName);
    const std::string strSheet =
        engine::FileUtils::getInstance()->getWritablePath() + "frame_animate/" + strFrameName + ".plist";
    SpriteFrameCache* pCache = SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the loop below looks its frames up by name.
    pCache->addSpriteFramesWithFile(strSheet);
    std::vector<SpriteFrame*> vecFrames;
    for (int64_t i = nFrameBeg; i <= nFrameEnd; ++i) {
        char szName[160];
        // Frame numbers are padded to two digits at least: with the name "walk", 7 gives
        // "walk_07.png" and 112 gives "walk_112.png".
        std::snprintf(szName, sizeof(szName), "%s_%02lld.png", strFrameName.c_str(), static_cast<long long>(i));
        SpriteFrame* pSpriteFrame = pCache->getSpriteFrameByName(szName);
        // A frame the cache does not have is skipped and the rest still play; the row fails only
        // when no frame at all was found.
        CHECKC(pSpriteFrame);
        vecFrames.push_back(pSpriteFrame);
    }
    CHECKF(!vecFrames.empty());

    const int64_t i64Loops = pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kLoops);
    // Zero or a negative count means endless. A positive one is capped before the cast, so a huge
    // value cannot wrap round to a small number of loops.
    const unsigned uLoops =
        i64Loops > 0 ? static_cast<unsigned>(std::min<int64_t>(i64Loops, UINT_MAX - 1)) : FrameAnimation::kLoopsForever;
    FrameAnimation* pAnimation = FrameAnimation::create(vecFrames, fFrameTime, uLoops);
    CHECKF(pAnimation);
    pAnimation->setRestoreOriginalFrame(pTables->GetDataSingle(CONST_TABLE_TYPE_frame_animate, nId, kEndRestore) > 0);
    setAnimationCfg(pAnimation);

    m_i64FrameTime = i64FrameTime;
    m_i64FrameCount = nFrameEnd - nFrameBeg;
    m_i64Loops = i64Loops;
    return true;
}

void SpriteFrameAnimate::setAnimationCfg(FrameAnimation* pAnimation) {
    // Replacing a configuration would need the old one released, so the first one set stays for
    // the sprite's life. A null argument leaves the member null, and a later call can still set
    // it.
    CHECK(m_pAnimationCfg == nullptr);
    if (pAnimation) pAnimation->retain();
    m_pAnimationCfg = pAnimation;
}

float SpriteFrameAnimate::getPlayTime() const {
    double t = 1e9;
    // Computed in double so that large row values cannot overflow an integer product.
    if (m_i64Loops > 0) t = static_cast<double>(m_i64FrameTime) / 1000.0 * static_cast<double>(m_i64FrameCount) *
                            static_cast<double>(m_i64Loops);
    // The limit can only shorten the time, and the delay is added afterwards: an endless row with
    // a limit of 5 and a delay of 0.5 gives 5.5. Limit and delay are the current members, so their
    // setters change the result.
    if (m_bIsLimitExecute) t = std::min(t, static_cast<double>(m_fLimitExecuteTimes));
    return static_cast<float>(t + m_fDelayStart);
}

void SpriteFrameAnimate::playAnimate() {
    CHECK(m_pAnimationCfg);
    FrameAnimate* animateFrame = FrameAnimate::create(m_pAnimationCfg);
    CHECK(animateFrame);
    // Delay, limit and scale are copied here, so a setter called while the animation runs takes
    // effect only at the next playAnimate.
    animateFrame->setDelayStart(m_fDelayStart);
    animateFrame->setIsLimitExecute(m_bIsLimitExecute);
    animateFrame->setLimitExecuteTimes(m_fLimitExecuteTimes);
    setScale(m_fPlayScale);
    // The action runs on this sprite and the action manager holds its target while it runs, so
    // the sprite is alive whenever these are called.
    animateFrame->setAnimateUpdateCallback([this](FrameAnimate* pAction) {
        if (m_funcUpdate) {
            // Called through a copy, because the callback may set a new function on this sprite,
            // which would destroy the one being executed.
            Callback func = m_funcUpdate;
            func(this, pAction);
        }
    });
    animateFrame->setAnimateStopCallback([this](FrameAnimate* pAction) {
        if (m_funcStop) {
            Callback func = m_funcStop;
            func(this, pAction);
        }
        // Comes after the user's callback, so that callback still finds the sprite under its
        // parent.
        this->removeFromParent();
    });
    // Stopping the running animation lets go of the action manager's hold on this sprite; when
    // nothing else holds it, it would die before the new animation takes hold.
    retain();
    stopAllActions();
    runAction(animateFrame);
    release();
}
