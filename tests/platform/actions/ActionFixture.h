#pragma once
// Shared set-up for the action tests: a running scene with one node in a known state, and
// probes that count what the engine does to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "app/ActionManager.h"
#include "app/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/Harness.h"

namespace action_tests {

// The node's state when each test starts.
const engine::Vec2 kStartPos(10, 20);
constexpr float kStartScale = 1.5f;
constexpr float kStartRotation = 350;
constexpr uint8_t kStartOpacity = 200;
const engine::Color3B kStartColor(100, 150, 200);

class ActionTest : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        stepFrames(1);
        m_node = engine::Node::create();
        m_node->setPosition(kStartPos);
        m_node->setScale(kStartScale);
        m_node->setRotation(kStartRotation);
        m_node->setOpacity(kStartOpacity);
        m_node->setColor(kStartColor);
        m_scene->addChild(m_node);
    }

    // Runs the action on the node and steps frames until the node has no action left.
    // Returns the frames it took, or -1 when it was still running after maxFrames.
    int runToEnd(engine::Action* action, engine::Node* node = nullptr, int maxFrames = 600) {
        if (!node) node = m_node;
        node->runAction(action);
        for (int frame = 1; frame <= maxFrames; ++frame) {
            stepFrames(1);
            if (node->getNumberOfRunningActions() == 0) return frame;
        }
        return -1;
    }

    engine::Scene* m_scene = nullptr;
    engine::Node* m_node = nullptr;
};

// A node that counts its deaths and the calls of its overridable removal.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(int* deaths, int* removeFromParentCalls) {
        auto* n = new ProbeNode();
        n->m_pDeaths = deaths;
        n->m_pRemoveCalls = removeFromParentCalls;
        if (!n->init()) {
            n->release();
            return nullptr;
        }
        n->autorelease();
        return n;
    }
    ~ProbeNode() override { ++*m_pDeaths; }
    void removeFromParent() override {
        ++*m_pRemoveCalls;
        engine::Node::removeFromParent();
    }

private:
    int* m_pDeaths = nullptr;
    int* m_pRemoveCalls = nullptr;
};

// What an action probe went through.
struct ProbeLog {
    int starts = 0;
    int stops = 0;
    std::vector<float> times;
};

// An interval action that records its start, its times and its stop.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(float duration, ProbeLog* log) {
        auto* a = new ProbeAction();
        a->m_pLog = log;
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    ProbeAction* clone() const override { return create(m_fDuration, m_pLog); }
    ProbeAction* reverse() const override { return clone(); }
    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        ++m_pLog->starts;
    }
    void stop() override {
        ++m_pLog->stops;
        engine::ActionInterval::stop();
    }
    void update(float t) override { m_pLog->times.push_back(t); }

private:
    ProbeLog* m_pLog = nullptr;
};

// A call that appends a mark to a list of events.
inline engine::CallFunc* mark(std::vector<std::string>* events, const std::string& name) {
    return engine::CallFunc::create([events, name] { events->push_back(name); });
}

}  // namespace action_tests
