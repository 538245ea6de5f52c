/*
 * Builds a node around one row of the skeleton table and passes playback calls on to its children.
 * Each static creator checks its id, allocates the model, runs init and hands the result through
 * finishCreate and named, so callers get a named node or null. init adds the skeleton and the
 * frame sprite that the row asks for and sets the node's scale; addStarIfRare relies on that scale
 * and so has to come after it. A child pointer left null means the model lacks that part, and the
 * later methods test for it before use.
 */
#include "Spine/SpineModel.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/FrameAnimate.h"
#include "Global/CreateHelper.h"
#include "Spine/SpineTable.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {
// Column of "poker_type.csv".
constexpr int kPokerResolvePrice = 14;
constexpr int kPokerSpineType = 17;
// Column of "monster_type.csv": its first skeleton type.
constexpr int kMonsterSpineType1 = 13;

// The star overlay: skeleton type 11, 0.45 on screen.
constexpr unsigned kSpineTypeStar = 11;
constexpr float kStarScale = 0.45f;
constexpr int64_t kStarResolvePrice = 5999;
// The effect skeleton of createWithAnimation.
constexpr unsigned kSpineTypeEffect = 8;
// Frames of a frame sprite beyond this count are not looked up.
constexpr int64_t kMaxSpriteFrames = 1000;

// Tells which skeleton numbers may double as card numbers: 99, 901 to 919 and 1000 to 9999. 900 or
// 920 fails, and createWithSpineType then skips the card table even if it has such a row.
bool isPokerNumber(unsigned idType) {
    return idType == 99 || (idType >= 901 && idType <= 919) || (idType >= 1000 && idType <= 9999);
}

// Lets null through, so a creator can wrap the result of finishCreate directly.
SpineModel* named(SpineModel* pModel) {
    if (pModel) pModel->setName("SpineModel");
    return pModel;
}
}  // namespace

// A row with neither a skeleton nor frames still succeeds and gives an empty, scaled node. The
// flips go to the skeleton and the frame sprite, not to this node, so the star overlay is never
// mirrored.
bool SpineModel::init(unsigned idSpineType, bool bFlipX, bool bFlipY) {
    m_idSpineType = idSpineType;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, m_idSpineType));
    CHECKF(Node::init());
    const int nType = static_cast<int>(idSpineType);

    // An empty column is no error: the row has no skeleton and m_pSpineBase stays null.
    if (!pTables->GetStrSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kJson).empty()) {
        m_pSpineBase = SpineBase::createSpine(idSpineType, bFlipX, bFlipY);
        IF_NOT(m_pSpineBase) {
            LOG_MSG("SpineModel::init idSpineType[%u] spine[%s] create failed!", idSpineType,
                    pTables->GetStrSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kName).c_str());
            return false;
        }
        addChild(m_pSpineBase);
    }

    const int64_t i64FrameCount = pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kSpriteAnimate);
    if (i64FrameCount > 0) {
        char szName[64];
        std::snprintf(szName, sizeof(szName), "sprite_png/%u.plist", idSpineType);
        SpriteFrameCache* pCache = SpriteFrameCache::getInstance();
        pCache->addSpriteFramesWithFile(szName);
        std::vector<SpriteFrame*> vecFrames;
        // Counts down, so the frames play from the highest number to 0. A count of 3 looks up
        // 0002, 0001 and 0000; a count of 1200 is cut to 1000 and starts at 0999.
        for (int64_t i = std::min(i64FrameCount, kMaxSpriteFrames) - 1; i >= 0; --i) {
            std::snprintf(szName, sizeof(szName), "%u_%04lld.png", idSpineType, static_cast<long long>(i));
            SpriteFrame* pSpriteFrame = pCache->getSpriteFrameByName(szName);
            // A missing frame is left out and the rest close up, so the loop gets shorter.
            CHECKC(pSpriteFrame);
            vecFrames.push_back(pSpriteFrame);
        }
        // A row whose frames are all missing gets no frame sprite.
        if (!vecFrames.empty()) {
            m_pSpriteAnimate = Sprite::createWithSpriteFrame(vecFrames.front());
            if (m_pSpriteAnimate) {
                // The table holds the delay in ten-thousandths: 500 gives 0.05.
                const float fDelay = static_cast<float>(pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, nType,
                                                                              spine_table::kAnimateDelay)) /
                                     10000.0f;
                FrameAnimation* pAnimation = FrameAnimation::create(vecFrames, fDelay, FrameAnimation::kLoopsForever);
                // If the animation cannot be made, the sprite is still added and shows its first
                // frame as a still picture.
                if (FrameAnimate* pAnimate = pAnimation ? FrameAnimate::create(pAnimation) : nullptr)
                    m_pSpriteAnimate->runAction(pAnimate);
                addChild(m_pSpriteAnimate);
                m_pSpriteAnimate->setFlippedX(bFlipX);
                m_pSpriteAnimate->setFlippedY(bFlipY);
            }
        }
    }

    // Also in ten-thousandths: 4500 gives 0.45. The scale sits on this node and so applies to all
    // its children, which is why addStarIfRare has to divide it out.
    m_fInitScale = static_cast<float>(pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kScale)) /
                   10000.0f;
    setScale(m_fInitScale);
    return true;
}

bool SpineModel::addStarIfRare(unsigned idPokerType) {
    // The limit itself is not rare: 5999 returns true without a star, 6000 goes on to make one.
    if (ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType),
                                                    kPokerResolvePrice) <= kStarResolvePrice)
        return true;
    m_pSpineStar = SpineBase::createSpine(kSpineTypeStar, false, false);
    CHECKF(m_pSpineStar);
    // The star loops its own idle from here on; doAnimation of the model does not reach it.
    m_pSpineStar->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    // So that it is 0.45 on screen whatever the model's own scale.
    m_pSpineStar->setScale(m_fInitScale != 0 ? kStarScale / m_fInitScale : kStarScale);
    addChild(m_pSpineStar);
    return true;
}

SpineModel* SpineModel::createWithPokerType(unsigned idPokerType) {
    CHECKF(idPokerType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, idPokerType));
    const unsigned idSpineType = static_cast<unsigned>(ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), kPokerSpineType));
    SpineModel* pModel = new SpineModel();
    pModel->m_idPokerType = idPokerType;
    bool bOk = pModel->init(idSpineType);
    if (!bOk) GAME_CHECK_LINE("CHECKF", "this->init(idSpineType)");
    // A due star that cannot be made fails the whole creation, so a rare card is not shown without
    // its mark.
    if (bOk && !pModel->addStarIfRare(idPokerType)) {
        GAME_CHECK_LINE("CHECKF", "m_pSpineStar");
        bOk = false;
    }
    return named(finishCreate(pModel, bOk));
}

// Here one number can serve as both skeleton and card: 1005 with a row in the card table also
// becomes the card type and may get the star. Without such a row the model is still made and its
// card type stays 0.
SpineModel* SpineModel::createWithSpineType(unsigned idSpineType, bool bFlipX, bool bFlipY) {
    CHECKF(idSpineType);
    SpineModel* pModel = new SpineModel();
    bool bOk = pModel->init(idSpineType, bFlipX, bFlipY);
    if (bOk && isPokerNumber(idSpineType) &&
        ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idSpineType))) {
        pModel->m_idPokerType = idSpineType;
        if (!pModel->addStarIfRare(idSpineType)) {
            GAME_CHECK_LINE("CHECKF", "m_pSpineStar");
            bOk = false;
        }
    }
    return named(finishCreate(pModel, bOk));
}

SpineModel* SpineModel::createWithAnimation(MY_SPINE_ANIMATION eAnimation, bool bLoop,
                                            const SpineAttackCallback& callback) {
    // Leaves just two values, so the choice below can treat whatever is not attack 1 as attack 2.
    CHECKF(eAnimation >= MY_SPINE_ANIMATION_ATTACK1 && eAnimation < MY_SPINE_ANIMATION_END);
    SpineModel* pModel = new SpineModel();
    const bool bOk = pModel->init(kSpineTypeEffect);
    if (bOk) {
        pModel->doAnimation(eAnimation == MY_SPINE_ANIMATION_ATTACK1 ? SPINE_ANIMATION_ATTACK1 : SPINE_ANIMATION_ATTACK2,
                            bLoop, callback);
    }
    return named(finishCreate(pModel, bOk));
}

SpineModel* SpineModel::createWithMonsterType(unsigned idMonsterType) {
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_monster_type, idMonsterType));
    const unsigned idSpineType = static_cast<unsigned>(ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_monster_type, static_cast<int>(idMonsterType), kMonsterSpineType1));
    // Checked before the allocation, so a monster without a skeleton type returns with nothing to
    // release.
    CHECKF(idSpineType);
    SpineModel* pModel = new SpineModel();
    pModel->m_idMonsterType = idMonsterType;
    const bool bOk = pModel->init(idSpineType);
    if (bOk) pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    return named(finishCreate(pModel, bOk));
}

// Without a skeleton nothing plays and the callback is not called from here, so a caller must not
// count on it for such a model.
void SpineModel::doAnimation(SPINE_ANIMATION eAnimation, bool bLoop, const SpineAttackCallback& callback) {
    if (m_pSpineBase) m_pSpineBase->doAnimation(eAnimation, bLoop, callback);
}

bool SpineModel::playReaction(const std::string& strAnimation) {
    return m_pSpineBase && m_pSpineBase->playReaction(strAnimation);
}

void SpineModel::setShaderEffect(MY_SHADER_EFFECT eShaderEffect) {
    CHECK(eShaderEffect >= MY_SHADER_EFFECT_NONE && eShaderEffect < MY_SHADER_EFFECT_END);
    if (m_pSpineBase) m_pSpineBase->setShaderEffect(eShaderEffect);
    if (m_pSpineStar) m_pSpineStar->setShaderEffect(eShaderEffect);
    if (m_pSpriteAnimate) {
        RegisterShaderEffects();
        m_pSpriteAnimate->setColorEffect(eShaderEffect);
    }
}

// One answer is enough because setShaderEffect gives every part the same value.
MY_SHADER_EFFECT SpineModel::getShaderEffect() const {
    if (m_pSpineBase) return m_pSpineBase->getShaderEffect();
    if (m_pSpriteAnimate) return static_cast<MY_SHADER_EFFECT>(m_pSpriteAnimate->getColorEffect());
    return MY_SHADER_EFFECT_NONE;
}

// The frame sprite is not reached and keeps the pace of its table delay.
void SpineModel::setTimeScale(float fScale) {
    if (m_pSpineBase) m_pSpineBase->setTimeScale(fScale);
    if (m_pSpineStar) m_pSpineStar->setTimeScale(fScale);
}

float SpineModel::getTimeScale() const { return m_pSpineBase ? m_pSpineBase->getTimeScale() : 1.0f; }

SPINE_ANIMATION SpineModel::getAnimation() const {
    return m_pSpineBase ? m_pSpineBase->getAnimation() : SPINE_ANIMATION_NONE;
}

void SpineModel::setToSetupPose() {
    if (m_pSpineBase) m_pSpineBase->setToSetupPose();
}
