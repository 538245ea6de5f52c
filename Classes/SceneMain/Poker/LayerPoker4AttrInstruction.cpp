/*
 * Loads its popup layout through the base class and turns on clipping, so text scrolled out of the
 * view is not drawn; init fails without a "ScrollView" node.
 */
#include "SceneMain/Poker/LayerPoker4AttrInstruction.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "ui/UI.h"

using namespace engine;

LayerPoker4AttrInstruction* LayerPoker4AttrInstruction::create() {
    return CreateAutoreleased<LayerPoker4AttrInstruction>();
}

bool LayerPoker4AttrInstruction::init() {
    CHECKF(initPopupLayout("LayerPoker4AttrInstruction", TOUCH_LAYER_POP_MODE_LEFT));
    auto* pScrollView = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollView"));
    CHECKF(pScrollView);
    pScrollView->setClippingEnabled(true);
    return true;
}
