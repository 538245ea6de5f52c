#include "actions/ActionCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "actions/ActionUtil.h"
#include "scene/Node.h"

namespace engine {

using action_detail::finish;
using action_detail::saneDuration;

namespace {

// What a turn left on a node that is not at its full width: the width before the turn, and
// the scaleX the turn set last. The entry counts only while the node still has that scaleX
// (nothing else has scaled it since). Main thread only, like every action.
struct TurnState {
    float baseScaleX;
    float lastScaleX;
    uint64_t stamp;
};

std::unordered_map<const Node*, TurnState>& turnStates() {
    static std::unordered_map<const Node*, TurnState> states;
    return states;
}

uint64_t g_turnStamp = 0;
constexpr size_t kMaxTurnStates = 256;

// Nodes that died part-way through a turn leave entries behind; drop the older half of them
// when there are many (live turns update theirs every frame).
void pruneTurnStates() {
    auto& states = turnStates();
    if (states.size() < kMaxTurnStates) return;
    std::vector<uint64_t> stamps;
    stamps.reserve(states.size());
    for (const auto& kv : states) stamps.push_back(kv.second.stamp);
    auto middle = stamps.begin() + static_cast<long>(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    uint64_t cut = *middle;
    for (auto it = states.begin(); it != states.end();) it = it->second.stamp < cut ? states.erase(it) : std::next(it);
}

// cos of an angle in degrees, exact at multiples of 90.
float cosDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    if (a == 0) return 1;
    if (a == 90 || a == 270) return 0;
    if (a == 180) return -1;
    return std::cos(a * 3.14159265358979f / 180);
}

}  // namespace

OrbitCamera* OrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* a = new OrbitCamera();
    return finish(a, a->initWithTurn(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

bool OrbitCamera::initWithTurn(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX) {
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    return initWithDuration(saneDuration(t));
}

OrbitCamera* OrbitCamera::clone() const {
    return create(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX, m_fDeltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    return create(m_fDuration, m_fRadius + m_fDeltaRadius, -m_fDeltaRadius, m_fAngleZ + m_fDeltaAngleZ,
                  -m_fDeltaAngleZ, m_fAngleX + m_fDeltaAngleX, -m_fDeltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    auto& states = turnStates();
    auto it = states.find(target);
    if (it != states.end() && it->second.lastScaleX == target->getScaleX()) {
        m_fBaseScaleX = it->second.baseScaleX;
        return;
    }
    if (it != states.end()) states.erase(it);
    m_fBaseScaleX = target->getScaleX();
}

void OrbitCamera::update(float t) {
    if (!m_pTarget) return;
    float angle = m_fAngleZ + m_fDeltaAngleZ * t + m_fAngleX + m_fDeltaAngleX * t;
    float c = cosDegrees(angle);
    m_pTarget->setScaleX(m_fBaseScaleX * c);
    auto& states = turnStates();
    if (c == 1) {
        states.erase(m_pTarget);
        return;
    }
    pruneTurnStates();
    states[m_pTarget] = TurnState{m_fBaseScaleX, m_pTarget->getScaleX(), ++g_turnStamp};
}

}  // namespace engine
