/*
 * Lets the player pick a name and sends the creation of the role. init() builds the figure and the
 * name field, then fills the field through clickRandomName(). The field is the only store of the
 * name: clickCreateUser() reads it, checks it and sends it with the waiting indicator up. The
 * server's answer comes back through the static processCreateResult(), which takes the indicator
 * down again.
 */
#include "SceneLogin/LayerCreateNew.h"

#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/NameEditBox.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/WordFilterMgr.h"
#include "Network/Login/MsgLoginCreateNewUser.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "Spine/SpineModel.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
// Every role starts with the boss card's look and no job.
constexpr unsigned kNewUserLookface = 99;
constexpr int kNewUserJob = 0;
constexpr float kSpineScale = 1.66f;
constexpr int kNameLibraryName = 1;  // name_library.csv `name`
constexpr int kNameCheckKind = 7;

constexpr int kTextNameEmpty = 176;
constexpr int kTextNameRefused = 76;
// Answers of the server to a creation, and their hints.
constexpr int kResultNameTaken = 2;
constexpr int kResultNameInvalid = 4;
constexpr int kTextNameTaken = 75;
constexpr int kTextNameInvalid = 78;
constexpr int kTextCreateFailed = 74;


// Looks the field up on each use; the result is null without a layout, or when the node of that
// name is missing or is not an edit box. Both click handlers stop on null.
ui::EditBox* findNameEditBox(Node* pCsbWidget) {
    return pCsbWidget ? dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(pCsbWidget, "editBoxName")) : nullptr;
}
}  // namespace

LayerCreateNew* LayerCreateNew::create() { return CreateAutoreleased<LayerCreateNew>(); }

bool LayerCreateNew::init() {
    CHECKF(Layer::init());
    setName("LayerCreateNew");
    m_pCsbWidget = CSLoader::createNode("LayerCreateNew.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    if (initTouchPriority("LayerCreateNew", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        // True claims the touch. Touches outside the touch area are claimed and swallowed, so they
        // do not reach what lies below, while touches inside are let through to the buttons and
        // the name field.
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
        setTouchListener(pListener);
    }

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewRandom", [this](Ref* pSender) { clickRandomName(pSender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCreate", [this](Ref* pSender) { clickCreateUser(pSender); }, false,
        PRESS_EFFECT_SHRINK);

    // The boss card's figure, idling.
    Node* pLayoutSpine = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpine");
    CHECKF(pLayoutSpine);
    SpineModel* pMySpine = SpineModel::createWithPokerType(kNewUserLookface);
    CHECKF(pMySpine);
    // Multiplies the scale the model came with, so a size set for this figure elsewhere is kept in
    // proportion.
    pMySpine->setScale(pMySpine->getScale() * kSpineScale);
    const Size& sizeSpine = pLayoutSpine->getContentSize();
    pMySpine->setPosition(Vec2(sizeSpine.width / 2, sizeSpine.height / 2));
    pMySpine->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    pLayoutSpine->addChild(pMySpine);

    // The name field takes the place of its background picture.
    auto* pImageViewNameBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewNameBg"));
    // Has to succeed before clickRandomName() at the end of init(), which finds the field by its
    // name. This layer is passed along as the field's delegate.
    CHECKF(createNameEditBox(pImageViewNameBg, this));

    Node* pLayoutTouch = getTouchNode();
    CHECKF(pLayoutTouch);

    // The handler ignores its sender, so null is fine here.
    clickRandomName(nullptr);
    return true;
}

// Nothing happens when editing ends; the text is read and checked only when the create button is
// pressed.
void LayerCreateNew::editBoxReturn(ui::EditBox*) {}

void LayerCreateNew::clickRandomName(Ref*) {
    ui::EditBox* nameEditBox = findNameEditBox(m_pCsbWidget);
    CHECK(nameEditBox);
    // Draws a position in the list of keys and not a key itself, so the ids of the table may have
    // gaps. With keys 3, 7 and 20, index 1 gives the name of row 7.
    std::vector<int64_t> vecKey;
    CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_name_library, vecKey));
    CHECK(!vecKey.empty());
    const int nIndex = RandGet(static_cast<int>(vecKey.size()), false);
    // Guards the subscript below: an index outside the list leaves the name field as it was.
    CHECK(nIndex >= 0 && nIndex < static_cast<int>(vecKey.size()));
    nameEditBox->setText(ConstTableMgr::getInstance()->GetStrSingle(
        CONST_TABLE_TYPE_name_library, static_cast<int>(vecKey[static_cast<size_t>(nIndex)]), kNameLibraryName));
}

// The checks run from the cheapest to the word filter, and the first that fails shows its hint and
// returns, so nothing is sent and no indicator appears.
void LayerCreateNew::clickCreateUser(Ref*) {
    ui::EditBox* nameEditBox = findNameEditBox(m_pCsbWidget);
    CHECK(nameEditBox);
    const std::string strName = nameEditBox->getText();
    if (strName.empty()) {
        AddHint(ReadConfigText(kTextNameEmpty), nullptr, false);
        return;
    }
    if (!CheckName(strName, kNameCheckKind)) {
        AddHint(ReadConfigText(kTextNameRefused), nullptr, false);
        return;
    }
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strName);
    // A difference means that the filter changed something. The changed text is put into the field
    // for the player to see, and creation waits for another press of the button. Past this point
    // the typed and the filtered name are equal.
    if (strSafe != strName) {
        AddHint(ReadConfigText(kTextNameRefused), nullptr, false);
        nameEditBox->setText(strSafe);
        return;
    }

    std::string strDeviceCode;
    SdkSupport::getInstance()->getDeviceCode(strDeviceCode);
    CMsgLoginCreateNewUser msg;
    // Look and job are the fixed starting values. If the message cannot be built, the method ends
    // here, before the waiting indicator goes up with no answer to take it down.
    CHECK(msg.createCreateNewPlayer(strDeviceCode.c_str(), strName.c_str(), kNewUserLookface, kNewUserJob));
    NetworkServe::getInstance()->sendMsg(msg);
    LayerWaitting::startWaitting(nullptr, true);
}

bool LayerCreateNew::processCreateResult(int nResult) {
    // The method is static and reaches the scene through Root, so it needs no instance of this
    // layer; without a login scene there is no indicator to clear.
    if (SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin()) LayerWaitting::clearWaitting(pSceneLogin);
    if (nResult == 0) return true;
    // Starts from the general text so that an answer with no text of its own still gets a hint: 3
    // keeps text 74, while 4 changes it to 78.
    int nText = kTextCreateFailed;
    if (nResult == kResultNameTaken) nText = kTextNameTaken;
    if (nResult == kResultNameInvalid) nText = kTextNameInvalid;
    AddHint(ReadConfigText(nText), nullptr, false);
    return false;
}
