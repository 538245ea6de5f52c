#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node; driven by the scheduler before any other per-frame update.
// A running action retains its target; a finished action is stopped and released.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void removeElementIfEmpty(Node* target);
    void detachAction(Element* element, size_t index);

    // Targets in order of their first action.
    std::vector<Element*> m_elements;
    bool m_bUpdating = false;
};

}  // namespace engine
