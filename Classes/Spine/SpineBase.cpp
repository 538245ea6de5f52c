/*
 * Builds a skeleton node from a table row and drives its animations, its one-shot attack callback,
 * its flips and its colour effect. Creation takes the skeleton data and atlas from SpineCache,
 * together with a flag saying whether this node must free them. doAnimation stores the callback,
 * and the "attack" event coming through onAnimationStateEvent and onEvent consumes it. A reaction
 * borrows track 0 while the recorded animation stays idle, and its completion puts the idle loop
 * back. The effect matrix is recomputed whenever the effect or the displayed colour changes.
 */
#include "Spine/SpineBase.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Spine/SpineCache.h"
#include "Spine/SpineTable.h"
#include "particle/ParticleSystem.h"
#include "skeleton/SkeletonData.h"

using engine::Vec2;

SpineBase* SpineBase::createSpine(unsigned idSpineType, bool bFlipX, bool bFlipY) {
    SpineBase* pSpine = new SpineBase();
    if (pSpine->initSpine(idSpineType, bFlipX, bFlipY)) {
        // The caller receives an autoreleased node and has to add it to a parent or retain it to
        // keep it.
        pSpine->autorelease();
        return pSpine;
    }
    delete pSpine;
    return nullptr;
}

SpineBase::~SpineBase() {
    // The skeleton data goes with the engine node when it is ours; the atlas is freed here.
    if (m_bOwner) delete m_pAtlas;
    m_pAtlas = nullptr;
}

bool SpineBase::initSpine(unsigned idSpineType, bool bFlipX, bool bFlipY) {
    IF_NOT(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, idSpineType)) {
        LOG_MSG("SpineBase::initSpine idSpineType[%u]", idSpineType);
        return false;
    }
    ST_SPINE_DATA stData;
    CHECKF(SpineCache::getInstance()->getSkeletonInfo(idSpineType, stData));
    if (!this->initWithData(stData.pData, stData.bOwner)) {
        // The ownership members are not set yet on this path, so the destructor that createSpine
        // then runs does not free the atlas a second time. Shared data stays with the cache.
        if (stData.bOwner) {
            delete stData.pData;
            delete stData.pAtlas;
        }
        return false;
    }
    m_idSpineType = idSpineType;
    m_pAtlas = stData.pAtlas;
    setAtlas(m_pAtlas);
    m_bOwner = stData.bOwner;
    setFlipX(bFlipX);
    setFlipY(bFlipY);
    // Has to come before the particle effects, which read the slot's attachment and the bone's
    // position just once, when they are added.
    update(0);
    uploadEffect();
    addParticleEffect(1, spine_table::kEffect1, spine_table::kEffect1Order);
    addParticleEffect(2, spine_table::kEffect2, spine_table::kEffect2Order);
    return true;
}

void SpineBase::addParticleEffect(int nIndex, int nFileColumn, int nOrderColumn) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int idType = static_cast<int>(m_idSpineType);
    const std::string strFile = pTables->GetStrSingle(CONST_TABLE_TYPE_spine_type, idType, nFileColumn);
    if (strFile.empty()) return;
    // A file that does not load is a missing effect: skipped (the loader says why).
    engine::ParticleSystem* pParticle = engine::ParticleSystem::create(strFile);
    if (!pParticle) return;
    char szName[16];
    snprintf(szName, sizeof(szName), "effect_%d", nIndex);
    pParticle->setName(szName);
    pParticle->setVisible(false);
    pParticle->setBlendAdditive(true);
    const int64_t i64Order = pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, idType, nOrderColumn);
    // The column is offset by 10 so that it can express negative child orders: 12 gives 2, 7 gives
    // -3.
    addChild(pParticle, static_cast<int>(i64Order) - 10);
    const engine::SkeletonSlot* pSlot = findSlot(szName);
    // The particle stays hidden unless the skeleton has a slot of the same name, with a bone and
    // an attachment showing at this moment.
    if (pSlot && pSlot->bone && !pSlot->attachment.empty()) {
        pParticle->setPosition(Vec2(pSlot->bone->worldX, pSlot->bone->worldY));
        pParticle->setVisible(true);
    }
}

void SpineBase::doAnimation(SPINE_ANIMATION eAnimation, bool bLoop, const SpineAttackCallback& callback) {
    // Finishing an animation does not reset m_eAnimation, so asking for the same attack twice
    // neither restarts it nor stores the new callback. To replay it, request another animation or
    // SPINE_ANIMATION_NONE in between.
    if (eAnimation == m_eAnimation) {
        m_funcAttack = nullptr;
        return;
    }
    if (eAnimation == SPINE_ANIMATION_NONE) {
        m_bReacting = false;
        clearTracks();
        m_eAnimation = SPINE_ANIMATION_NONE;
        return;
    }
    CHECK(eAnimation > SPINE_ANIMATION_NONE && eAnimation < SPINE_ANIMATION_END);
    // A new animation cancels a running reaction; otherwise its own completion would be taken for
    // the reaction's end and force the idle loop.
    m_bReacting = false;
    if (eAnimation == SPINE_ANIMATION_IDLE) setToSetupPose();
    m_eAnimation = eAnimation;
    m_funcAttack = nullptr;
    const std::string strNewAnimation = ConstTableMgr::getInstance()->GetStrSingle(
        CONST_TABLE_TYPE_spine_type, static_cast<int>(m_idSpineType), spine_table::kActionBase + eAnimation);
    // The old callback is already gone here, and the new one is kept only if the animation
    // started, so a missing animation cannot leave a callback waiting for a later event.
    if (this->setAnimation(0, strNewAnimation, bLoop))
        m_funcAttack = callback;
    else
        GAME_CHECK_LINE("CHECK", "this->setAnimation(0, strNewAnimation, bLoop)");
}

bool SpineBase::playReaction(const std::string& strAnimation) {
    // m_eAnimation stays at idle during a reaction, so a second reaction may replace the first,
    // and onAnimationStateEvent needs only m_bReacting to tell the two apart.
    if (m_eAnimation != SPINE_ANIMATION_IDLE || !getSkeletonData() || !getSkeletonData()->findAnimation(strAnimation))
        return false;
    if (!setAnimation(0, strAnimation, false)) return false;
    m_bReacting = true;
    return true;
}

void SpineBase::onAnimationStateEvent(int nTrackIndex, engine::SkeletonEventType eType,
                                      const engine::EventData* pEvent) {
    // Events inside a reaction are held back, so an "attack" key in a "hit" animation cannot use
    // up the callback stored for the idle animation.
    if (eType == engine::SkeletonEventType::Event && !m_bReacting)
        onEvent(nTrackIndex, pEvent ? pEvent->name.c_str() : nullptr);
    SkeletonAnimation::onAnimationStateEvent(nTrackIndex, eType, pEvent);
    if (eType == engine::SkeletonEventType::Complete && m_bReacting) {
        // Back to standing: the idle loop of the figure's row.
        m_bReacting = false;
        const std::string strIdle = ConstTableMgr::getInstance()->GetStrSingle(
            CONST_TABLE_TYPE_spine_type, static_cast<int>(m_idSpineType), spine_table::kActionBase + SPINE_ANIMATION_IDLE);
        // m_bReacting is cleared before the idle loop starts, so the completions of that loop do
        // not come through here again.
        setToSetupPose();
        if (!setAnimation(0, strIdle, true)) GAME_CHECK_LINE("CHECK", "setAnimation(0, strIdle, true)");
    }
}

void SpineBase::onEvent(int nTrackIndex, const char* pszEventName) {
    CHECK(pszEventName);
    if (std::strcmp(pszEventName, "attack") != 0) return;
    // Idle too: effect skeletons play their idle once and go on from its "attack" event.
    if (m_eAnimation < SPINE_ANIMATION_IDLE || m_eAnimation > SPINE_ANIMATION_ATTACK4) return;
    if (!m_funcAttack) return;
    // Forgotten before the call: the callback may start the next animation or drop this node.
    SpineAttackCallback funcAttack = std::move(m_funcAttack);
    m_funcAttack = nullptr;
    funcAttack(nTrackIndex, 0);
}

void SpineBase::setShaderEffect(MY_SHADER_EFFECT eShaderEffect) {
    CHECK(eShaderEffect >= MY_SHADER_EFFECT_NONE && eShaderEffect < MY_SHADER_EFFECT_END);
    if (eShaderEffect == m_eShaderEffect) return;
    m_eShaderEffect = eShaderEffect;
    setColorEffect(m_eShaderEffect);
    uploadEffect();
}

void SpineBase::updateColor() {
    // Colour updates that arrive before initSpine has set the atlas are skipped; initSpine fills
    // the uniform itself once the node is ready.
    if (m_pAtlas) uploadEffect();
}

void SpineBase::uploadEffect() {
    const float* pMatrix = GetShaderEffectMatrix(m_eShaderEffect);
    if (!pMatrix) return;
    const float fOpacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    // Opacity scales all 16 numbers, offsets included, so colour and alpha fade together. At
    // opacity 51 the factor is 0.2, and the 0.25 offset of the brighter effect becomes 0.05.
    for (int i = 0; i < 16; ++i) m_arrEffectUniform[i] = pMatrix[i] * fOpacity;
}

void SpineBase::setFilpX(bool bFlip) {
    const engine::SkeletonData* sk = getSkeletonData();
    CHECK(sk);
    setFlipX(bFlip);
}

void SpineBase::setFilpY(bool bFlip) {
    const engine::SkeletonData* sk = getSkeletonData();
    CHECK(sk);
    setFlipY(bFlip);
}

bool SpineBase::getFilpX() const {
    const engine::SkeletonData* _skeleton = getSkeletonData();
    IF_OK(_skeleton) return getFlipX();
    return false;
}

bool SpineBase::getFilpY() const {
    const engine::SkeletonData* _skeleton = getSkeletonData();
    IF_OK(_skeleton) return getFlipY();
    return false;
}

Vec2 SpineBase::getBonePosition(const std::string& strBoneName) const {
    const engine::SkeletonBone* pBone = findBone(strBoneName);
    if (!pBone) {
        LOG_MSG("can not find bone[%s] idSpineType[%u]", strBoneName.c_str(), m_idSpineType);
        return Vec2::ZERO;
    }
    return Vec2(pBone->worldX, pBone->worldY);
}

Vec2 SpineBase::getBoneWorldPosition(const std::string& strBoneName) const {
    // Only the node's position is added, so the result is in the parent's coordinates and leaves
    // out the node's own rotation and scale. A node at (100, 50) with the bone at (10, 20) gives
    // (110, 70); an unknown bone gives the node's position.
    return getPosition() + getBonePosition(strBoneName);
}

Vec2 SpineBase::getSlotWorldPosition(const std::string& strSlotName) const {
    const engine::SkeletonSlot* slot = findSlot(strSlotName);
    // Unlike the bone variant, a missing slot gives (0, 0) and not the node's position.
    IF_NOT(slot) return Vec2::ZERO;
    IF_NOT(slot->bone) return Vec2::ZERO;
    return getPosition() + Vec2(slot->bone->worldX, slot->bone->worldY);
}
