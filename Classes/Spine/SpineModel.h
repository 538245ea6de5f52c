#pragma once
#include "Spine/SpineBase.h"
#include "scene/Node.h"

namespace engine {
class Sprite;
}

// The effect models of createWithAnimation: skeleton type 8 playing attack 1 or attack 2.
enum MY_SPINE_ANIMATION : int {
    MY_SPINE_ANIMATION_ATTACK1 = 0,
    MY_SPINE_ANIMATION_ATTACK2 = 1,
    MY_SPINE_ANIMATION_END = 2,
};

// The node the screens show for a card, a skeleton type, an effect or a monster: the skeleton
// and/or a looping frame sprite of a "spine_type.csv" row, scaled by the row, with a star
// overlay for the rarest cards. Node name "SpineModel".
class SpineModel : public engine::Node {
public:
    // The figure of a card type; null (logged) for 0 or a type the card table lacks.
    static SpineModel* createWithPokerType(unsigned idPokerType);
    // The model of a skeleton type; null (logged) for 0 or a failed load.
    static SpineModel* createWithSpineType(unsigned idSpineType, bool bFlipX = false, bool bFlipY = false);
    // An effect model with the given loop flag and attack callback; null for other values.
    static SpineModel* createWithAnimation(MY_SPINE_ANIMATION eAnimation, bool bLoop,
                                           const SpineAttackCallback& callback);
    // A monster's model (its table's first skeleton type), playing idle in a loop.
    static SpineModel* createWithMonsterType(unsigned idMonsterType);

    virtual unsigned getSpineType() const { return m_idSpineType; }
    virtual unsigned getPokerType() const { return m_idPokerType; }
    virtual unsigned getMonsterType() const { return m_idMonsterType; }
    virtual SpineBase* getSpineStar() const { return m_pSpineStar; }
    virtual float getInitScale() const { return m_fInitScale; }
    virtual SpineBase* getSpineBase() const { return m_pSpineBase; }
    virtual engine::Sprite* getSpriteAnimate() const { return m_pSpriteAnimate; }

    // Forwarded to the skeleton (nothing without one).
    void doAnimation(SPINE_ANIMATION eAnimation, bool bLoop, const SpineAttackCallback& callback);
    // The figure's reaction of that name ("hit", "dodge") while it stands idle; false without one.
    bool playReaction(const std::string& strAnimation);
    // To the skeleton, the star overlay and the frame sprite.
    void setShaderEffect(MY_SHADER_EFFECT eShaderEffect);
    // The skeleton's, else the frame sprite's, else none.
    MY_SHADER_EFFECT getShaderEffect() const;
    // To the skeleton and the star overlay.
    void setTimeScale(float fScale);
    float getTimeScale() const;
    SPINE_ANIMATION getAnimation() const;
    void setToSetupPose();

protected:
    SpineModel() = default;
    using engine::Node::init;
    bool init(unsigned idSpineType, bool bFlipX = false, bool bFlipY = false);
    // Adds the star overlay when the card type's `resolve_price` is above 5999. False when the
    // overlay is due but cannot be made.
    bool addStarIfRare(unsigned idPokerType);

private:
    unsigned m_idSpineType = 0;
    unsigned m_idPokerType = 0;
    unsigned m_idMonsterType = 0;
    SpineBase* m_pSpineStar = nullptr;  // children of this node
    float m_fInitScale = 1.0f;
    SpineBase* m_pSpineBase = nullptr;
    engine::Sprite* m_pSpriteAnimate = nullptr;
};
