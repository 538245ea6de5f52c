#include "Global/LayerHeadOffPlayPopMode.h"

LayerHeadOffPlayPopMode* LayerHeadOffPlayPopMode::create(SCENE_TYPE) {
    auto* p = new LayerHeadOffPlayPopMode();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool LayerHeadOffPlayPopMode::init() {
    if (!Layer::init()) return false;
    setName("LayerHeadOffPlayPopMode");
    return true;
}
