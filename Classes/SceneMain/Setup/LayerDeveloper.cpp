/*
 * Sets up the credits pop-up from its layout, turns on clipping for the list and hides two texts
 * on one channel.
 */
#include "SceneMain/Setup/LayerDeveloper.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Sdk/SdkSupport.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
// The channel whose build leaves two of the credit lines out.
const char kChannelShort[] = "000255";
}  // namespace

LayerDeveloper* LayerDeveloper::create() { return CreateAutoreleased<LayerDeveloper>(); }

bool LayerDeveloper::init() {
    CHECKF(initPopupLayout("LayerDeveloper", TOUCH_LAYER_POP_MODE_LEFT));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewDeveloper"));
    CHECKF(pList);
    pList->setClippingEnabled(true);
    // The results of these two calls are ignored, unlike the list check above, so a layout lacking
    // either text still opens.
    if (SdkSupport::getInstance()->getChannel() == kChannelShort) {
        UIHelper::setVisable(m_pCsbWidget, "TextTips_1_1_0_0_0_0", false);
        UIHelper::setVisable(m_pCsbWidget, "TextTips_0", false);
    }
    return true;
}
