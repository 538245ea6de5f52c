#pragma once
#include <string>

#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

class LayerMain;

// The main scene: the main views, the menu bar and the reconnect after a break.
class SceneMain : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneMain* create();
    ~SceneMain() override;

    // Deep search of the whole scene: the scene itself, then its direct children, then each
    // child's subtree in child order. Null when no node has that name.
    engine::Node* getChildByName(const std::string& name) const override;
    bool init() override;
    void OnConnectOK() override;
    void OnConnectBreak() override;

    LayerMain* getLayerMain() const;
    // The main scene registered with the root object, or null.
    static SceneMain* getRegistered();
    // How message handlers and managers reach an open screen: the node of that name anywhere on
    // the registered main scene, when it is a T; null when there is no main scene or no such
    // screen open.
    template <class T>
    static T* findOpenLayer(const std::string& strName) {
        SceneMain* pScene = getRegistered();
        return pScene ? dynamic_cast<T*>(pScene->getChildByName(strName)) : nullptr;
    }
    // Adds a pop-up to the registered main scene; false (logged) for a null layer or without a
    // main scene.
    static bool addToMainScene(engine::Node* pLayer);
    // The node name of the screen behind a view key; "" for an unknown key.
    static std::string getLayerName(const std::string& strViewKey);
    // Shows one main view inside the bar's "LayoutChildView" and hides the others; the view is
    // created the first time it is needed.
    bool loadMainView(const std::string& strViewKey, bool bVisible);
    // Called each time a login finishes; nothing to do.
    void checkSystemView() {}
    // One-shot timer step that opens the new link after a break.
    void reconnect(float dt);

    static constexpr int kMainViewTag = 5678;
    static constexpr float kReconnectDelay = 3.0f;
    static constexpr int64_t kReconnectWindowSeconds = 180;
    static constexpr int64_t kMaxReconnectsPerWindow = 5;
};
