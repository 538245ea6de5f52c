#pragma once
#include "actions/ActionInterval.h"

// A bullet flying to a point in an arc 175 to 224 above the middle of its way, tilting along it.
class BulletMoveTo : public engine::BezierTo {
public:
    static BulletMoveTo* create(float fDuration, const engine::Vec2& posTarget);
    bool initWithDuration(float fDuration, const engine::Vec2& posTarget);
    BulletMoveTo* clone() const override;
    void startWithTarget(engine::Node* pTarget) override;
    void update(float t) override;

private:
    BulletMoveTo() = default;
    engine::Vec2 m_posTarget;
    bool m_bLeftToRight = true;
};
