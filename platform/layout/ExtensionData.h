#pragma once
#include <string>

#include "base/Ref.h"

namespace engine {

class Node;

// The custom property text a layout file gives a node ("custom"). It is kept as the node's
// user object, so a node that carries one should not be handed another user object. A widget's
// copy shares the original's data.
class ComExtensionData : public Ref {
public:
    static ComExtensionData* create(const std::string& customProperty = "");

    const std::string& getCustomProperty() const { return m_strCustomProperty; }
    void setCustomProperty(const std::string& text) { m_strCustomProperty = text; }

    // The data attached to a node, or null (also for a null node).
    static ComExtensionData* get(const Node* node);
    // Attaches (or replaces) the data of a node; false for a null node.
    static bool attach(Node* node, const std::string& customProperty);

private:
    ComExtensionData() = default;
    std::string m_strCustomProperty;
};

}  // namespace engine
