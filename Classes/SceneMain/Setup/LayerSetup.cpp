/*
 * Builds the settings pop-up and ties its buttons to their handlers. The sound switches change
 * Audio and then redraw from it, so the pictures follow its state. The bind button stays hidden
 * until the status request sent by init is answered through setBindStatus, whose value then
 * chooses the caption and the mode of the phone pop-up. Further pop-ups are added to this one's
 * parent, as its siblings.
 */
#include "SceneMain/Setup/LayerSetup.h"

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Setup/LayerDeveloper.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "Sdk/SdkSupport.h"
#include "app/Application.h"
#include "config/DeploySettings.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr int kTextBound = 213;
constexpr int kTextUnbound = 212;
constexpr LOGIN_MODE kLoginModeOwnAccount = 0;
constexpr LOGIC_STRING kLogicAccountName = 0;
const char kPictureOn[] = "res/Common/CheckOn.png";
const char kPictureOff[] = "res/Common/CheckOff.png";
}  // namespace

LayerSetup* LayerSetup::create() { return CreateAutoreleased<LayerSetup>(); }

bool LayerSetup::init() {
    m_nStatus = 0;
    CHECKF(initPopupLayout("LayerSetup", TOUCH_LAYER_POP_MODE_LEFT));

    SdkSupport* pSdk = SdkSupport::getInstance();
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewWebButton",
        [](Ref*) {
            const std::string& strUrl = DeploySettings::getInstance()->getWebPageUrl();
            CHECK(!strUrl.empty());
            Application::openURL(strUrl);
        },
        false, PRESS_EFFECT_SHRINK));
    // The handler is attached whether or not the button is shown, so the layout must contain it in
    // either case.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewWebButton", pSdk->isShowWeb()));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextTel", pSdk->getKefuTel()));

    // Draws the current state before the first tap; the handler below uses the same method after
    // each change.
    CHECKF(checkMusicButton());
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewMusicOnOff",
        [this](Ref*) {
            // The new value is the opposite of what Audio holds now; no copy is kept here that
            // could drift from it.
            Audio::getInstance()->setStatusMusic(!Audio::getInstance()->getOpenMusic());
            checkMusicButton();
        },
        false, PRESS_EFFECT_SHRINK));
    CHECKF(checkSoundEffectButton());
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSoundEffectOnOff",
        [this](Ref*) {
            Audio::getInstance()->setStatus(!Audio::getInstance()->getOpen());
            checkSoundEffectButton();
        },
        false, PRESS_EFFECT_SHRINK));

    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewLogoutButton", [](Ref*) { Root::getInstance()->logout(); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewTickling", [this](Ref*) { clickTickling(); }, true, PRESS_EFFECT_SHRINK));
    // The credits have their own button here: nothing else leads to them.
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewDeveloper",
        [this](Ref*) {
            LayerDeveloper* pLayer = LayerDeveloper::create();
            // The parent is looked up at tap time, since init runs before this layer is added to
            // one.
            CHECK(pLayer && getParent());
            getParent()->addChild(pLayer);
        },
        true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextGameQQHint", pSdk->getQQInfo()));
    // Its result is not checked: a layout without the mark still opens.
    checkTicklingTips();

    // Hidden first in all login modes. Only the own-account mode attaches the handler and asks for
    // the status; the answer then shows the button.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewBindButton", false));
    if (LoginMgr::getInstance()->getLoginMode() == kLoginModeOwnAccount) {
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "ImageViewBindButton", [this](Ref*) { clickBind(); }, true, PRESS_EFFECT_SHRINK));
        UserAttrMgr::getInstance()->reqBindStatus(
            LogicDataMgr::getInstance()->GetMemoryStringAttr(kLogicAccountName));
    }
    return true;
}

bool LayerSetup::checkMusicButton() {
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewMusicOnOff",
                                              Audio::getInstance()->getOpenMusic() ? kPictureOn : kPictureOff));
    return true;
}

bool LayerSetup::checkSoundEffectButton() {
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewSoundEffectOnOff",
                                              Audio::getInstance()->getOpen() ? kPictureOn : kPictureOff));
    return true;
}

void LayerSetup::setBindStatus(int nStatus) {
    // Stored before the caption is built, because getBindButtonText reads it.
    m_nStatus = nStatus;
    UIHelper::setVisable(m_pCsbWidget, "ImageViewBindButton", true);
    UIHelper::setStringText(m_pCsbWidget, "ImageViewBindButton", "TextBind", getBindButtonText());
}

std::string LayerSetup::getBindButtonText() const {
    // Texts 212 and 213 are also the captions of the phone pop-up: status 0 gives 212 in both
    // places, any other value 213, so button and title agree.
    return ConstTableMgr::getInstance()->GetConfigText(m_nStatus != 0 ? kTextBound : kTextUnbound);
}

void LayerSetup::checkTicklingTips() {
    m_bTicklingTips = TicklingMgr::getInstance()->getTicklingGreenTips();
    UIHelper::setVisable(m_pCsbWidget, "ImageViewTicklingMark", m_bTicklingTips);
}

void LayerSetup::clickTickling() {
    // A feature that is not open yet ends the tap here, for GM accounts too.
    if (!GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_setup_ticking, true)) return;
    if (LogicDataMgr::getInstance()->isGM()) {
        // The whole list comes in parts; the feedback manager shows it at its end.
        CMsgGameTickling msg;
        CHECK(msg.CreateBaseMsg(EMTA_QUERY_LIST_GM));
        NetworkServe::getInstance()->sendMsg(msg);
        return;
    }
    LayerTicklingList* pLayer = LayerTicklingList::create();
    CHECK(pLayer && getParent());
    getParent()->addChild(pLayer);
}

void LayerSetup::clickBind() {
    // The mode is the last status received. The button is made visible only in setBindStatus, so
    // the starting 0 is not taken for an answer.
    LayerPhoneBind* pLayer = LayerPhoneBind::createWithStatus(m_nStatus);
    CHECK(pLayer && getParent());
    getParent()->addChild(pLayer);
}
