/*
 * Builds a selectable item for one USER_LOGIN_SNAP from a copy of the template's "Layout" panel.
 * init places a SpineModel in the look panel and fills in the name, score and last login time;
 * setChoose later finds that model by its node name to switch between the chosen and unchosen
 * look. Pressing only changes the scale of the whole item.
 */
#include "SceneLogin/WidgetUserShap.h"

#include <cstring>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kPressActionTag = 0x5e72;
constexpr float kPressSeconds = 0.05f;
constexpr float kLookScale = 0.6f;

void scaleTo(Node* pNode, float fScale) {
    // Ends a press animation still in progress, so the new one starts from the scale reached so
    // far.
    pNode->stopActionByTag(kPressActionTag);
    Action* pAction = ScaleTo::create(kPressSeconds, fScale);
    pAction->setTag(kPressActionTag);
    pNode->runAction(pAction);
}
}  // namespace

WidgetUserShap* WidgetUserShap::create(Node* pCsbNode, const USER_LOGIN_SNAP& info) {
    return CreateAutoreleased<WidgetUserShap>(pCsbNode, info);
}

bool WidgetUserShap::init(Node* pCsbNode, const USER_LOGIN_SNAP& info) {
    // A snapshot with user id 0 counts as empty and yields no item.
    CHECKF(pCsbNode && info.nUserID);
    auto* csbLayout = dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
    CHECKF(csbLayout);
    CHECKF(Widget::init());
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);

    Node* pLayoutLookface = UIHelper::seekNodeByName(this, "LayoutLookface");
    CHECKF(pLayoutLookface);
    SpineModel* pSpinePoker = SpineModel::createWithPokerType(info.nLookface);
    CHECKF(pSpinePoker);
    // setChoose looks the model up by this name, so the two must stay the same.
    pSpinePoker->setName("SpinePoker");
    // getScale is the scale taken over from the template by copyProperties, so the copy must come
    // first: a template scale of 0.5 gives the model 0.3.
    pSpinePoker->setScale(kLookScale * getScale());
    const Size& sizeLook = pLayoutLookface->getContentSize();
    pSpinePoker->setPosition(Vec2(sizeLook.width / 2, sizeLook.height / 2));
    pLayoutLookface->addChild(pSpinePoker);

    // The name may fill its array without a terminator, so the length is bounded by the array
    // size.
    UIHelper::setStringText(this, "TextUserName", std::string(info.szName, strnlen(info.szName, sizeof(info.szName))));
    UIHelper::setStringText(this, "TextUserScore", MoneyMgr::getBigForamt(info.nScore));

    auto* pTextLastLoginTime = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(this, "TextLastLoginTime"));
    CHECKF(pTextLastLoginTime);
    // The interval is worked out against LoginMgr's heartbeat value, not a clock read here.
    pTextLastLoginTime->setString(
        getIntervalTimeString(info.nLastLoginTime, LoginMgr::getInstance()->getHeartbeat()));
    Node* pTextLastLoginTimeText = UIHelper::seekNodeByName(this, "TextLastLoginTimeText1");
    CHECKF(pTextLastLoginTimeText);
    // Puts the label right behind the time, whose width is known only once its string is set: a
    // time at x 100 and 60 wide puts the label at 160.
    pTextLastLoginTimeText->setPositionX(pTextLastLoginTime->getPositionX() +
                                         pTextLastLoginTime->getContentSize().width);

    m_idUser = info.nUserID;
    return true;
}

// init does not call this, so whoever creates the item has to set its first look. Both branches
// set animation and shader, so the choice can be switched back and forth.
bool WidgetUserShap::setChoose(bool bChoose) {
    auto* pSpinePoker = dynamic_cast<SpineModel*>(UIHelper::seekNodeByName(this, "SpinePoker"));
    CHECKF(pSpinePoker);
    if (bChoose) {
        pSpinePoker->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pSpinePoker->setShaderEffect(MY_SHADER_EFFECT_NONE);
    } else {
        // An unchosen item stands without the idle animation and in black and white.
        pSpinePoker->doAnimation(SPINE_ANIMATION_NONE, false, nullptr);
        pSpinePoker->setShaderEffect(MY_SHADER_EFFECT_BLACK_AND_WHITE);
    }
    return true;
}

void WidgetUserShap::onPressStateChangedToNormal() { scaleTo(this, 1.0f); }

void WidgetUserShap::onPressStateChangedToPressed() { scaleTo(this, 0.9f); }
