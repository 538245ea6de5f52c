#pragma once
#include <functional>
#include <string>

#include "Spine/ShaderEffect.h"
#include "base/Types.h"
#include "skeleton/SkeletonAnimation.h"

namespace engine {
class SkeletonAtlas;
}

// Animations of a skeleton model: n plays the name in column n + 6 of "spine_type.csv".
enum SPINE_ANIMATION : int {
    SPINE_ANIMATION_NONE = 0,  // clears all tracks
    SPINE_ANIMATION_IDLE = 1,
    SPINE_ANIMATION_ATTACK1 = 2,
    SPINE_ANIMATION_ATTACK2 = 3,
    SPINE_ANIMATION_ATTACK3 = 4,
    SPINE_ANIMATION_ATTACK4 = 5,
    SPINE_ANIMATION_END = 6,
};

// Called once by the skeleton's "attack" event during an attack animation: (track index, 0).
using SpineAttackCallback = std::function<void(int, int)>;

// One skeleton node built from a row of "spine_type.csv": named animations, an "attack" event
// callback and the colour-matrix effects.
class SpineBase : public engine::SkeletonAnimation {
public:
    // Null (logged) when the row or its files are missing.
    static SpineBase* createSpine(unsigned idSpineType, bool bFlipX, bool bFlipY);
    ~SpineBase() override;

    // Same animation: only drops the stored callback. 0 clears the tracks. Otherwise plays it on
    // track 0 (idle from the setup pose) and keeps the callback when the animation exists.
    void doAnimation(SPINE_ANIMATION eAnimation, bool bLoop, const SpineAttackCallback& callback);
    // A short reaction of a figure standing idle: its animation of that name ("hit", "dodge")
    // played once, then the idle loop again. False, and nothing changed, when the figure is not
    // idle or has no such animation.
    bool playReaction(const std::string& strAnimation);
    // Values outside 0..10 are logged and ignored.
    void setShaderEffect(MY_SHADER_EFFECT eShaderEffect);

    void onAnimationStateEvent(int nTrackIndex, engine::SkeletonEventType eType,
                               const engine::EventData* pEvent) override;

    virtual void onEvent(int nTrackIndex, const char* pszEventName);
    virtual void setFilpX(bool bFlip);
    virtual void setFilpY(bool bFlip);
    virtual bool getFilpX() const;
    virtual bool getFilpY() const;
    // The bone's position in the skeleton; (0, 0), logged, for a bone it lacks.
    virtual engine::Vec2 getBonePosition(const std::string& strBoneName) const;
    // The node's position plus the bone's position.
    virtual engine::Vec2 getBoneWorldPosition(const std::string& strBoneName) const;
    // The node's position plus the position of the slot's bone; (0, 0), logged, without one.
    virtual engine::Vec2 getSlotWorldPosition(const std::string& strSlotName) const;
    virtual unsigned getSpineType() const { return m_idSpineType; }
    virtual bool getOwner() const { return m_bOwner; }
    virtual engine::SkeletonAtlas* getAtlas() const { return m_pAtlas; }
    virtual SPINE_ANIMATION getAnimation() const { return m_eAnimation; }
    virtual MY_SHADER_EFFECT getShaderEffect() const { return m_eShaderEffect; }
    virtual float getAttackOverDelay() const { return m_fAttackOverDelay; }
    virtual bool getCanNotSetupPose() const { return m_bCanNotSetupPose; }

    // Held for the battle screens.
    void setAttackOverDelay(float fDelay) { m_fAttackOverDelay = fDelay; }
    void setCanNotSetupPose(bool bCanNot) { m_bCanNotSetupPose = bCanNot; }

    // The "matrixEffect" uniform last uploaded: the effect's matrix times displayed opacity / 255.
    const float* getEffectUniform() const { return m_arrEffectUniform; }

protected:
    SpineBase() = default;
    bool initSpine(unsigned idSpineType, bool bFlipX, bool bFlipY);
    void updateColor() override;

private:
    void uploadEffect();
    // Effect 1 or 2: the particle file of the row's column, placed at the slot "effect_%d".
    void addParticleEffect(int nIndex, int nFileColumn, int nOrderColumn);

    engine::SkeletonAtlas* m_pAtlas = nullptr;
    bool m_bOwner = false;
    unsigned m_idSpineType = 0;
    SPINE_ANIMATION m_eAnimation = SPINE_ANIMATION_NONE;
    MY_SHADER_EFFECT m_eShaderEffect = MY_SHADER_EFFECT_NONE;
    SpineAttackCallback m_funcAttack;
    float m_fAttackOverDelay = 0;
    bool m_bCanNotSetupPose = false;
    bool m_bReacting = false;
    float m_arrEffectUniform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
