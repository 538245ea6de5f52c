/*
 * Keeps running actions grouped by target and steps them on update. An entry holds one reference
 * on its node and one on each action in its list. While update runs, m_bUpdating turns removal
 * into nulling a slot, so the indexes and entries in use stay valid, and the cleanup waits until
 * the loop is over. Code that reads an action list therefore has to expect null slots.
 */
#include "app/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "base/FrameDirty.h"
#include "scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* e : m_elements)
        if (e->target == target) return e;
    return nullptr;
}

// `paused` is used only when the target has no entry yet; otherwise the entry's present state
// holds. During an update, an action for a new target waits for the next update, because update
// walks a copy of the entries, while one added to the target being stepped runs in the same pass.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        target->retain();
        m_elements.push_back(e);
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detachAction(Element* e, size_t index) {
    Action* a = e->actions[index];
    if (!a) return;
    if (m_bUpdating)
        e->actions[index] = nullptr;
    else
        e->actions.erase(e->actions.begin() + static_cast<long>(index));
    // Comes after the slot is cleared, because it may delete the action.
    a->release();
}

void ActionManager::removeElementIfEmpty(Node* target) {
    if (m_bUpdating) return;  // compacted at the end of the update
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](Element* e) { return e->target == target; });
    if (it == m_elements.end()) return;
    Element* e = *it;
    bool empty = std::all_of(e->actions.begin(), e->actions.end(), [](Action* a) { return a == nullptr; });
    if (!empty) return;
    m_elements.erase(it);
    Node* node = e->target;
    delete e;
    node->release();
}

void ActionManager::removeAllActions() {
    // The targets are copied out first, because removing them erases from m_elements.
    std::vector<Node*> targets;
    for (Element* e : m_elements) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (!e->actions[i]) continue;
        if (m_bUpdating) {
            detachAction(e, i);
        } else {
            Action* a = e->actions[i];
            e->actions.erase(e->actions.begin() + static_cast<long>(i));
            a->release();
        }
    }
    removeElementIfEmpty(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            Node* target = e->target;
            detachAction(e, i);
            // This may delete e, so e must not be used afterwards.
            removeElementIfEmpty(target);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            detachAction(e, i);
            removeElementIfEmpty(target);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Going backwards, an erase does not shift the slots still to be checked.
    for (size_t i = e->actions.size(); i-- > 0;)
        if (e->actions[i] && e->actions[i]->getTag() == tag) detachAction(e, i);
    removeElementIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

// Has no effect on a target without an entry. To begin paused, pass `paused` to addAction with the
// first action.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    m_bUpdating = true;
    std::vector<Element*> elements = m_elements;
    for (Element* e : elements) {
        if (e->paused) continue;
        for (size_t i = 0; i < e->actions.size(); ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            // step() may remove this very action, so an extra reference keeps it alive until the
            // checks below are done.
            a->retain();
            // What an action changes shows in the next drawing.
            markFrameDirty();
            a->step(dt);
            // If step() removed the action, its slot is null by now, and it must not be stopped or
            // detached again.
            if (i < e->actions.size() && e->actions[i] == a && a->isDone()) {
                a->stop();
                detachAction(e, i);
            }
            a->release();
        }
    }
    m_bUpdating = false;

    // Drop finished actions and targets that have none left.
    std::vector<Node*> emptied;
    for (Element* e : m_elements) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        // Only noted here, since removeElementIfEmpty erases from m_elements and would invalidate
        // this loop.
        if (e->actions.empty()) emptied.push_back(e->target);
    }
    for (Node* t : emptied) removeElementIfEmpty(t);
}

}  // namespace engine
