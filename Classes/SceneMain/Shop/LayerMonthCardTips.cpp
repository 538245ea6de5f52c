/*
 * Sets up a small dialog with two buttons: cancel removes it, while OK puts a LayerMonthCardDetail
 * under the same parent and then removes the dialog.
 */
#include "SceneMain/Shop/LayerMonthCardTips.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"

using namespace engine;

LayerMonthCardTips* LayerMonthCardTips::create() { return CreateAutoreleased<LayerMonthCardTips>(); }

LayerMonthCardTips::~LayerMonthCardTips() = default;

bool LayerMonthCardTips::init() {
    CHECKF(initPopupLayout("LayerMonthCardTips", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, false, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk",
        [this](Ref*) {
            // Read while the dialog is still attached, since removal clears the parent link and
            // may end this object. The page is also created and added first, so a failed creation
            // leaves this dialog open.
            Node* pParent = getParent();
            CHECK(pParent);
            LayerMonthCardDetail* pDetail = CreateAutoreleased<LayerMonthCardDetail>();
            CHECK(pDetail);
            pParent->addChild(pDetail);
            removeFromParent();
        },
        true, PRESS_EFFECT_SHRINK));
    return true;
}
