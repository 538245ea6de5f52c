#include "SceneMain/LayerGuide.h"

#include <new>

#include "Global/Check.h"

LayerGuide* LayerGuide::create(unsigned int idGuide) {
    LayerGuide* pLayer = new (std::nothrow) LayerGuide();
    if (!pLayer) return nullptr;
    if (!pLayer->initWithGuide(idGuide)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool LayerGuide::initWithGuide(unsigned int idGuide) {
    CHECKF(Layer::init());
    setName("LayerGuide");
    m_idGuide = idGuide;
    setTag(static_cast<int>(idGuide));
    return true;
}
