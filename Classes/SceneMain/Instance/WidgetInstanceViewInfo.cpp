/*
 * Draws the markers of one chapter's passes from what InstanceMgr holds, and asks the server to
 * explore a pass when its marker is touched. updateMap builds the markers, changeMode then gives
 * them their state, and changePass and winFight adjust single ones; all drawing goes through
 * viewPsss. The selected chapter and mode are shared state: together with a pass number they form
 * the instance key behind each lookup, so both must be set before a marker is drawn or touched. A
 * touch changes nothing here; the selection moves when changePass is called.
 */
#include "SceneMain/Instance/WidgetInstanceViewInfo.h"

#include "Audio/Audio.h"
#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "actions/ActionComposite.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr int kTextCannotExplore = 101;
constexpr float kModelHeight = 20.0f;
constexpr float kPassNodeScale = 1.5f;
constexpr float kSelectedScale = 1.2f;
constexpr float kHintScale = 0.3f;
const Vec2 kHintPosition(-50.0f, 50.0f);
const char kStarLight[] = "res/Common/StarLight.png";
const char kStarNight[] = "res/Common/StarNight.png";

SpineModel* passModel(Node* pPassNode) {
    return pPassNode ? dynamic_cast<SpineModel*>(pPassNode->getChildByName("spinePass")) : nullptr;
}

bool setStar(ui::Widget* pPass, bool bLight) {
    auto* pStar = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pPass, "ImageViewStar"));
    CHECKF(pStar);
    pStar->loadTexture(bLight ? kStarLight : kStarNight);
    return true;
}
}  // namespace

WidgetInstanceViewInfo* WidgetInstanceViewInfo::create(int nChapter, const std::string& strCsbName) {
    auto* p = new (std::nothrow) WidgetInstanceViewInfo();
    if (!p) return nullptr;
    return finishCreate(p, p->init(nChapter, strCsbName));
}

bool WidgetInstanceViewInfo::init(int nChapter, const std::string& strCsbName) {
    CHECKF(Widget::init());
    m_nSelectChapter = 0;
    m_nSelectMode = 0;
    m_nSelectPass = 0;
    setName("WidgetInstanceViewInfo");
    CHECKF(updateMap(nChapter, strCsbName));
    return true;
}

// The key follows the current mode and chapter, so the same pass number names another instance as
// soon as either of them changes.
uint32_t WidgetInstanceViewInfo::passKey(int nPass) const {
    return static_cast<uint32_t>(InstanceMgr::getInstanceKey(m_nSelectMode, m_nSelectChapter, nPass));
}

ui::Widget* WidgetInstanceViewInfo::getPassView(int nPass) const {
    return UIHelper::seekWidgetByName(const_cast<WidgetInstanceViewInfo*>(this),
                                      "LayoutPass_" + std::to_string(nPass));
}

// Throws away the old markers and builds new ones from the layout. The new models have no lock,
// star or selection state yet, so changeMode has to run afterwards to draw them for the chapter.
bool WidgetInstanceViewInfo::updateMap(int nChapter, const std::string& strCsbName) {
    removeAllChildren();
    Node* pCsbNode = CSLoader::createNode(strCsbName);
    CHECKF(pCsbNode);
    addChild(pCsbNode);
    Node* csbLayout = UIHelper::seekNodeByName(pCsbNode, "Layout");
    CHECKF(csbLayout);
    const Size size = csbLayout->getContentSize();
    setPosition(Vec2(size.width / 2, size.height / 2));

    for (int n = 1; n <= kPassCount; ++n) {
        ui::Widget* pPass = getPassView(n);
        CHECKC(pPass);
        CHECKC(UIHelper::setDataTextBMFont(pPass, "TextBMFontChapter", nChapter));
        Node* pPassNode = UIHelper::seekNodeByName(pPass, "NodePassView");
        CHECKC(pPassNode);
        SpineModel* pModel = SpineModel::createWithSpineType(kSpinePass);
        CHECKC(pModel);
        pModel->setName("spinePass");
        pModel->setPositionY(kModelHeight);
        pPassNode->addChild(pModel);
        pPassNode->setScale(kPassNodeScale);
        // clickSearch reads the pass number back from this tag.
        pPass->setTag(n);
        pPass->setTouchEnabled(true);
        pPass->addTouchEventListener(
            [this](Ref* pSender, ui::Widget::TouchEventType eType) { clickSearch(pSender, eType); });
    }
    m_nSelectChapter = nChapter;
    // The stored next-chapter instance belonged to the chapter shown before; changeMode or
    // winFight works it out again.
    m_idTempNextOpenInstance = 0;
    return true;
}

// Pass 0 means that nothing is selected and counts as success, which lets changeMode and
// changePass run before a first selection. A pass that does not meet the condition of its case
// keeps its present scale and colour, but its hint and pulse are still brought up to date below.
bool WidgetInstanceViewInfo::viewPsss(int nPass, E_PASS_VIEW_TYPE eType, bool bTip) {
    if (nPass <= 0) return true;
    const uint32_t idInstance = passKey(nPass);
    CHECKF(idInstance);
    ui::Widget* pPass = getPassView(nPass);
    CHECKF(pPass);
    Node* pPassNode = UIHelper::seekNodeByName(pPass, "NodePassView");
    CHECKF(pPassNode);
    SpineModel* pModel = passModel(pPassNode);
    CHECKF(pModel);

    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    bool bHint = false;
    switch (eType) {
        case E_PASS_VIEW_TYPE_SELECT:
            // Selection shows only on the pass that InstanceMgr reports as being explored, so
            // InstanceMgr must be up to date before this is called.
            if (pInstanceMgr->isSearching(idInstance)) {
                pModel->setScale(kSelectedScale);
                pModel->doAnimation(SPINE_ANIMATION_ATTACK1, true, nullptr);
                pModel->setShaderEffect(MY_SHADER_EFFECT_NONE);
                SceneMain* pSceneMain = SceneMain::getRegistered();
                CHECKF(pSceneMain);
                if (auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView"))
                    pView->selectTab(m_nSelectMode);
                bHint = true;
            }
            break;
        case E_PASS_VIEW_TYPE_NONE:
            // With bTip a pass that is not opened yet is also drawn in full colour, since it is
            // the one to play next. Without it an unopened pass keeps its grey look.
            if (pInstanceMgr->IsExist(idInstance) || bTip) {
                pModel->setScale(1.0f);
                pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
                pModel->setShaderEffect(MY_SHADER_EFFECT_NONE);
            }
            break;
        case E_PASS_VIEW_TYPE_LOCK:
            pModel->setScale(1.0f);
            pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
            pModel->setShaderEffect(MY_SHADER_EFFECT_BLACK_AND_WHITE);
            break;
    }

    // The hint is found by its tag, so repeated draws neither stack a second one nor leave one on
    // a pass that is no longer selected.
    Node* pHint = pPassNode->getChildByTag(kSearchingHintTag);
    if (bHint && !pHint) {
        SpineModel* pHintModel = SpineModel::createWithSpineType(kSpineSearchingHint);
        CHECKB(pHintModel);
        if (pHintModel) {
            pHintModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
            pHintModel->setScale(kHintScale);
            pHintModel->setPosition(kHintPosition);
            pHintModel->setTag(kSearchingHintTag);
            pPassNode->addChild(pHintModel);
        }
    } else if (!bHint && pHint) {
        pHint->removeFromParent();
    }

    // An earlier pulse is stopped first; otherwise pulses would pile up on a redraw or go on after
    // the pass was opened.
    pModel->stopAllActions();
    if (bTip) pModel->runAction(createClickTipAction());
    return true;
}

bool WidgetInstanceViewInfo::changeMode(int nMode) {
    CHECKF(m_nSelectChapter);
    CHECKF(nMode);
    m_nSelectMode = nMode;
    CHECKF(viewPsss(m_nSelectPass, E_PASS_VIEW_TYPE_NONE, false));

    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    bool bLastPassThrough = false;
    int nNextPassIndex = 0;
    // Walks the passes in order and remembers whether the last opened one was passed. If 1 and 2
    // are opened and passed, 3 pulses as the next and 4 is locked. If 2 is opened but not passed,
    // 3 and 4 are both locked.
    for (int n = 1; n <= kPassCount; ++n) {
        ui::Widget* pPass = getPassView(n);
        CHECKC(pPass);
        const uint32_t idInstance = passKey(n);
        CHECKC(idInstance);
        if (pInstanceMgr->IsExist(idInstance)) {
            viewPsss(n, E_PASS_VIEW_TYPE_NONE, false);
            bLastPassThrough = pInstanceMgr->isPass(idInstance);
            setStar(pPass, bLastPassThrough);
            continue;
        }
        setStar(pPass, false);
        if (bLastPassThrough && nNextPassIndex == 0) {
            setWaitUnLockPass(n);
            nNextPassIndex = n;
        } else {
            viewPsss(n, E_PASS_VIEW_TYPE_LOCK, false);
        }
    }
    // The next chapter is looked up when the last opened pass is passed and no later pass is left
    // to pulse, as when all four are passed.
    setWaitUnLockInstance(!(bLastPassThrough && 0 == nNextPassIndex));
    // Must come after the loop, which draws opened passes as plain and so takes the exploring hint
    // off the selected one.
    viewPsss(m_nSelectPass, E_PASS_VIEW_TYPE_SELECT, false);
    return true;
}

// Clears the old marker before drawing the new one, and stores the new pass only when both
// succeed. Passing 0 just clears the selection.
bool WidgetInstanceViewInfo::changePass(int nPass) {
    CHECKF(viewPsss(m_nSelectPass, E_PASS_VIEW_TYPE_NONE, false));
    CHECKF(viewPsss(nPass, E_PASS_VIEW_TYPE_SELECT, false));
    m_nSelectPass = nPass;
    return true;
}

// Lights the star without asking InstanceMgr. A win on pass 2 makes 3 pulse and clears the waiting
// chapter; a win on pass 4 gives nNext 5, so no pass pulses and the next chapter is looked up.
bool WidgetInstanceViewInfo::winFight(int nPass) {
    ui::Widget* pPass = getPassView(nPass);
    CHECKF(pPass);
    CHECKF(setStar(pPass, true));
    const int nNext = nPass + 1;
    if (nNext <= kPassCount) setWaitUnLockPass(nNext);
    setWaitUnLockInstance(nNext <= kPassCount);
    return true;
}

bool WidgetInstanceViewInfo::setWaitUnLockInstance(bool bLock) {
    if (m_nSelectMode != E_INSTANCE_MODE_TYPE_EASY || bLock) {
        m_idTempNextOpenInstance = 0;
        return true;
    }
    const int nKey = InstanceMgr::getInstanceKey(E_INSTANCE_MODE_TYPE_EASY, m_nSelectChapter + 1, 1);
    // The table check covers the last chapter, which has no successor, and the IsExist check
    // leaves out a chapter that is already open.
    if (nKey && ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_instance, nKey) &&
        !InstanceMgr::getInstance()->IsExist(static_cast<uint32_t>(nKey)))
        m_idTempNextOpenInstance = static_cast<uint32_t>(nKey);
    return true;
}

bool WidgetInstanceViewInfo::setWaitUnLockPass(int nPass) {
    const uint32_t idInstance = passKey(nPass);
    CHECKF(idInstance);
    if (InstanceMgr::getInstance()->isPass(idInstance)) return true;
    CHECKF(viewPsss(nPass, E_PASS_VIEW_TYPE_NONE, true));
    return true;
}

// Acts on touch-down alone, so one tap sends one request. The pass already being explored is
// ignored, and a pass that may not be explored gives a hint instead of a message.
void WidgetInstanceViewInfo::clickSearch(Ref* pSender, ui::Widget::TouchEventType eType) {
    CHECK(pSender);
    if (eType != ui::Widget::TouchEventType::BEGAN) return;
    auto* pTouchLayer = dynamic_cast<ui::Widget*>(pSender);
    CHECK(pTouchLayer);
    const uint32_t idInstance = passKey(pTouchLayer->getTag());
    CHECK(idInstance);
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    if (idInstance == pInstanceMgr->getCurInstanceID()) return;
    if (!pInstanceMgr->checkSearching(idInstance)) {
        AddHint(ReadConfigText(kTextCannotExplore), nullptr, false);
        return;
    }
    CMsgGameInstanceInfo msg;
    CHECK(msg.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, static_cast<int>(idInstance)));
    NetworkServe::getInstance()->sendMsg(msg);
    Audio::getInstance()->play(AUDIO_ID_CLICK, false);
}
