/*
 * Makes, attaches and finds the custom text object of a node; attach builds a fresh object each
 * time instead of editing the old one.
 */
#include "layout/ExtensionData.h"

#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

ComExtensionData* ComExtensionData::create(const std::string& customProperty) {
    ComExtensionData* data = new ComExtensionData();
    data->m_strCustomProperty = customProperty;
    data->autorelease();
    return data;
}

ComExtensionData* ComExtensionData::get(const Node* node) {
    // A user object of another class gives null, the same as having none.
    return node ? dynamic_cast<ComExtensionData*>(node->getUserObject()) : nullptr;
}

bool ComExtensionData::attach(Node* node, const std::string& customProperty) {
    if (!node) {
        ENGINE_CHECK_LOG("CHECKF", node);
        return false;
    }
    node->setUserObject(create(customProperty));
    return true;
}

}  // namespace engine
