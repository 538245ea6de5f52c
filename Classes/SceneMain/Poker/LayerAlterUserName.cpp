/*
 * Takes a new player name, checks it locally and sends one rename request at a time. init() builds
 * the name field, the two buttons and the price display; clickOk() runs the checks from cheapest
 * to last, ending with the player's balance, and then sends the message. A successful send sets
 * m_bWaiting, which blocks further presses until endWaiting() clears it. The pop-up does not close
 * itself after sending.
 */
#include "SceneMain/Poker/LayerAlterUserName.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NameEditBox.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "Network/Common/MsgGameAlterName.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kConfigPrice = 31;
// Passed to GetConfigData() as the default for the price entry.
constexpr int kDefaultPrice = 1980;
constexpr int kNameMaxChars = 32;
constexpr int kNameCheckKind = 7;
constexpr short kActionRenamePlayer = 1;

constexpr int kTextEmpty = 176;
constexpr int kTextSameName = 77;
// Shown both when CheckName() rejects the name and when the word filter changes it.
constexpr int kTextRefused = 76;
}  // namespace

LayerAlterUserName* LayerAlterUserName::create() { return CreateAutoreleased<LayerAlterUserName>(); }

// The one source of the price: init() displays it and clickOk() tests the balance against it, so
// the two follow the same setting.
int LayerAlterUserName::getPrice() { return ConstTableMgr::getInstance()->GetConfigData(kConfigPrice, kDefaultPrice); }

bool LayerAlterUserName::init() {
    CHECKF(initPopupLayout("LayerAlterUserName", TOUCH_LAYER_POP_MODE_SCALE));

    auto* pImageViewNameEditBox =
        dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewNameEditBox"));
    CHECKF(pImageViewNameEditBox);
    // clickOk() looks this field up under the node name "editBoxName", so the box made here has to
    // carry that name.
    ui::EditBox* pEditBox = createNameEditBox(pImageViewNameEditBox, this);
    CHECKF(pEditBox);
    pEditBox->setMaxLength(kNameMaxChars);

    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* pSender) { clickOk(pSender); }, true, PRESS_EFFECT_SHRINK));

    auto* pListViewSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pListViewSpend);
    WidgetGoods* pGoodsInfo = WidgetGoods::create(USER_MONEY_TYPE_VAS, getPrice(), true, true, false, false);
    CHECKF(pGoodsInfo);
    pListViewSpend->pushBackCustomItem(pGoodsInfo);
    // Done after the goods item is added, so the list is centred with its content in place.
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewSpend", false, Size()));
    return true;
}

void LayerAlterUserName::clickOk(Ref*) {
    auto* editBoxName = dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(m_pCsbWidget, "editBoxName"));
    CHECK(editBoxName);
    // One rename at a time: the answer decides.
    if (m_bWaiting) return;
    const std::string strName = editBoxName->getText();
    if (strName.empty()) {
        AddConfigTextHint(kTextEmpty);
        return;
    }
    // The current name is refused here, so no request or payment check is made for a rename that
    // changes nothing.
    if (strName == LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName)) {
        AddConfigTextHint(kTextSameName);
        return;
    }
    if (!CheckName(strName, kNameCheckKind)) {
        AddConfigTextHint(kTextRefused);
        return;
    }
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strName);
    // Any difference means the filter touched the name. The field then shows the filtered text,
    // and nothing is sent until the player confirms it with another press.
    if (strSafe != strName) {
        AddConfigTextHint(kTextRefused);
        editBoxName->setText(strSafe);
        return;
    }
    // The price is read again at the press, so the test uses the setting in force now, not the one
    // displayed when the pop-up opened.
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, getPrice(), true)) return;
    CMsgGameAlterName msg;
    CHECK(msg.CreateBase(kActionRenamePlayer, strName.c_str()));
    // The flag is set only when the send is reported as successful; after a failed send the OK
    // button works again at once.
    if (NetworkServe::getInstance()->sendMsg(msg)) m_bWaiting = true;
}
