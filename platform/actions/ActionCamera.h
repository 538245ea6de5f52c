#pragma once
// The orbit turn: the camera circles the node. In this 2D engine only the turn round the
// vertical axis shows: the node's apparent width, scaleX = (scaleX before any turn) * cos(angle),
// with angle = z angle + x angle at each moment (degrees). A card flip is a turn from 0 to 90
// degrees, a change of face, and a turn from 270 to 360.
#include "actions/Action.h"

namespace engine {

class OrbitCamera : public ActionInterval {
public:
    // The radii are kept for the signature's sake; they do not change what a 2D node shows.
    static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    OrbitCamera* clone() const override;
    // The same turn from its end back to its start.
    OrbitCamera* reverse() const override;
    // The width before any turn is remembered across turns of the same node, so that a turn
    // that starts edge-on (or a reverse that starts part-way) ends on the node's true width.
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    OrbitCamera() = default;
    bool initWithTurn(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                      float deltaAngleX);

    float m_fRadius = 0, m_fDeltaRadius = 0;
    float m_fAngleZ = 0, m_fDeltaAngleZ = 0;
    float m_fAngleX = 0, m_fDeltaAngleX = 0;
    float m_fBaseScaleX = 1;
};

}  // namespace engine
