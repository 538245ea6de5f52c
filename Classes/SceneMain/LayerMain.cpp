#include "SceneMain/LayerMain.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "layout/LayoutReader.h"
#include "ui/Layout.h"

using namespace engine;

namespace {

const char* const kLayoutFile = "LayerMain.csb";

// Without the interface archive the bar still holds its two containers, full screen.
Node* createBareContainers() {
    Node* pRoot = Node::create();
    if (!pRoot) return nullptr;
    const Size size = Director::getInstance()->getVisibleSize();
    pRoot->setContentSize(size);
    for (const char* pszName : {"LayoutChildView", "LayoutChildBarrage"}) {
        ui::Layout* pLayout = ui::Layout::create();
        if (!pLayout) return nullptr;
        pLayout->setName(pszName);
        pLayout->setContentSize(size);
        pRoot->addChild(pLayout);
    }
    return pRoot;
}

}  // namespace

LayerMain* LayerMain::create() { return CreateAutoreleased<LayerMain>(); }

bool LayerMain::init() {
    CHECKF(Layer::init());
    setName("LayerMain");
    Node* pCsbWidget = FileUtils::getInstance()->isFileExist(kLayoutFile) ? CSLoader::createNode(kLayoutFile)
                                                                          : createBareContainers();
    CHECKF(pCsbWidget);
    addChild(pCsbWidget);
    return true;
}

void LayerMain::guideOpen(E_GUIDE_OPEN_TYPE, bool) {}
