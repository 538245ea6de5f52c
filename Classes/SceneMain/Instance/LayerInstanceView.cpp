/*
 * Draws the instance being explored: its map and scenery, the boss and exploration bars, the
 * warning area and the fight group's models. What is being explored comes from InstanceMgr and its
 * figures from the instance table, while m_pInstanceViewInfo holds the chapter, mode and pass the
 * player is looking at, which may differ. init builds the scene, then checkSearching sets the bars
 * and the warning; update refreshes texts and opens the warning when the boss bar is full. Taps
 * open other layers or send requests, and methods such as winFight and updateSearchingCount redraw
 * from the managers' state.
 */
#include "SceneMain/Instance/LayerInstanceView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/EffectHelper.h"
#include "Global/LoadingBarTo.h"
#include "Global/RandHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Instance/LayerInstanceDrop.h"
#include "SceneMain/Instance/LayerInstanceMap.h"
#include "SceneMain/Instance/LayerInstanceOpen.h"
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"
#include "SceneMain/Instance/WidgetInstanceViewInfo.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/ActionComposite.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "scene/Scene.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"

using namespace engine;

namespace {
constexpr float kModelTimeScale = 0.5f;
constexpr float kModelScale = 0.75f;
// updateTips adds a random offset below kTipCount, so the tip texts must fill the ids 301 to 310
// without a gap.
constexpr int kTipFirst = 301;
constexpr int kTipCount = 10;
constexpr int kTextBagFull = 81;
constexpr E_GUIDE_OPEN_TYPE kFeatureSearching = 10;
constexpr E_GUIDE_OPEN_TYPE kFeatureStrategy = 9;
// The shortest time between two swap attempts of updateFightGroupView; an attempt that changes
// nothing uses up the interval too.
constexpr unsigned kSwapSeconds = 5;

// These four tables are indexed with the mode minus one, so the easy mode must be 1 and the others
// must follow it without a gap. Check a mode from outside with isMode before using it as an index.
const char* const kModeTab[] = {"LayoutEasy", "LayoutNormal", "LayoutDifficulty"};
const char* const kModeStar[] = {"ImageViewStarEasy", "ImageViewStarNormal", "ImageViewStarDifficulty"};
const char* const kModeTitle[] = {"ImageViewEasy", "ImageViewNormal", "ImageViewDifficulty"};
const char* const kModeTitlePicture[] = {"res/Text/InstanceEasy", "res/Text/InstanceNormal",
                                         "res/Text/InstanceDifficulty"};

// The view's clocks: one set for the program.
unsigned s_unLastTipSecond = 0;
// Holds the last second in which updateTime redrew its texts. Like the other clocks it outlives
// the view, so a view created again within that second waits for the next one unless resetClocks
// has run.
unsigned s_unLastTickSecond = 0;
int64_t s_i64LastHiddenMs = 0;
unsigned s_unLastSwapSecond = 0;

// Guards the tables above: a mode of 0, for example, would otherwise read index -1.
bool isMode(int nMode) { return nMode >= E_INSTANCE_MODE_TYPE_EASY && nMode <= E_INSTANCE_MODE_TYPE_DIFFICULTY; }

// Reads one number of an instance's table row. The result is 64 bits wide, so callers narrow it
// themselves where they need an int, as for the chapter, mode and pass.
int64_t instanceData(uint32_t idInstance, INSTANCE_DATA eColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance),
                                                       eColumn);
}
std::string instanceText(uint32_t idInstance, INSTANCE_DATA eColumn) {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance),
                                                      eColumn);
}
// Makes the text of the experience and money rates: 120 becomes "120/s".
std::string perSecond(int64_t i64Value) { return std::to_string(i64Value) + "/s"; }

// Returns null when no model can be made for the look. Both callers then leave the slot without
// the new card and do not enter it in m_mapFightPoker.
SpineModel* fightGroupModel(const Poker* pPoker) {
    // The leader's look is a skeleton type (it follows its weapon); any other card's look is its
    // card type.
    const unsigned idLook = static_cast<unsigned>(pPoker->getPokerLookface());
    SpineModel* pModel =
        pPoker->isBossPoker() ? SpineModel::createWithSpineType(idLook) : SpineModel::createWithPokerType(idLook);
    if (!pModel) return nullptr;
    pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    pModel->setTimeScale(kModelTimeScale);
    return pModel;
}

// Gives null both when the name is missing and when the node found is no loading bar. Callers that
// must have the bar check for this; the others skip their step.
ui::LoadingBar* findBar(Node* pRoot, const std::string& strName) {
    return dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pRoot, strName));
}

// The boss or the explorers in the warning area, once.
void addWarningModel(Node* pWarning, unsigned idSpineType, const char* pszName) {
    // The name is the key that prevents a second model: openWarning and closeWarning may run
    // repeatedly in the same state, and each finds its model by this name when it has to be
    // removed.
    if (pWarning->getChildByName(pszName)) return;
    SpineModel* pModel = SpineModel::createWithSpineType(idSpineType);
    CHECK(pModel);
    pModel->setName(pszName);
    // The place is a share of the area's size, so it follows the layout: in an area of 200 by 100
    // the model stands at (56, 38).
    pModel->setPosition(Vec2(pWarning->getContentSize().width * 0.28f, pWarning->getContentSize().height * 0.38f));
    pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    pWarning->addChild(pModel);
}

// The staff right is tested again on each send, because bindButtons attaches the listeners for all
// players and merely hides the buttons from the others.
void sendGmText(const char* pszText) {
    CHECK(LogicDataMgr::getInstance()->isHiGM());
    CMsgGameDebug msg;
    CHECK(msg.CreateString(pszText));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

// Builds the view in two steps, since init can fail and a constructor cannot report it. A failed
// view is deleted directly because it has not been handed to the autorelease pool yet; deleting it
// after autorelease would free it twice. The caller gets null in that case.
LayerInstanceView* LayerInstanceView::create() {
    auto* p = new (std::nothrow) LayerInstanceView();
    if (!p) return nullptr;
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

LayerInstanceView::~LayerInstanceView() = default;

// Sets the clocks back so that the next update refreshes the tip and the times at once instead of
// waiting out an interval begun by an earlier view.
void LayerInstanceView::resetClocks() {
    s_unLastTipSecond = 0;
    s_unLastTickSecond = 0;
    s_i64LastHiddenMs = 0;
    s_unLastSwapSecond = 0;
}

// The order matters. The layout must be loaded before any node is looked up, m_pInstanceViewInfo
// must exist before changeMode and checkSearching, and the warning layer must be in place before
// checkSearching shows or hides it. A failed CHECKF ends init, and create then returns null.
bool LayerInstanceView::init() {
    CHECKF(Layer::init());
    setName("LayerInstanceView");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerInstanceView.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerInstanceView.csb")) {
        runAction(pTimeline);
        pTimeline->play("map_move", true);
    }

    if (initTouchPriority("LayerInstanceView", this)) {
        auto* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event* pEvent) { return onTouchBegan(pTouch, pEvent); };
        setTouchListener(pListener);
    }

    m_bWarning = false;
    // Arms the offer of a waiting instance again for each new view. It is set before changeMode
    // below, which reaches setWaitUnLockInstance and reads this value to decide whether the map
    // button pulses.
    SetSaveData(SAVE_DATA_next_instance_tip, 1);
    CHECKF(bindButtons());
    updateSearchingMaxCount();

    // Without a current instance there is no chapter, scenery or mode to draw, so the view is not
    // created. The current instance must therefore be known before create is called.
    const uint32_t idInstance = InstanceMgr::getInstance()->getCurInstanceID();
    CHECKF(idInstance);
    const int nChapter = static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER));
    UIHelper::setStringText(m_pCsbWidget, "TextInstanceName", instanceText(idInstance, INSTANCE_DATA_CHAPTER_NAME));

    Node* pChapterNode = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutChapterNode");
    CHECKF(pChapterNode);
    m_pInstanceViewInfo = WidgetInstanceViewInfo::create(nChapter, instanceText(idInstance, INSTANCE_DATA_CHAPTER_CSB_NAME));
    CHECKF(m_pInstanceViewInfo);
    pChapterNode->addChild(m_pInstanceViewInfo);

    CHECKF(updateRunMap(idInstance));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_EASY));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_NORMAL));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_DIFFICULTY));
    CHECKF(changeMode(static_cast<int>(instanceData(idInstance, INSTANCE_DATA_MODE)), false));
    // Adds the red layer that openWarning and closeWarning find by name. If it were added after
    // checkSearching, a closed warning would still show it, since closeWarning would have found
    // nothing to hide.
    CHECKF(initFightWarning());
    // A group that is still empty (the cards have not come yet) leaves the slots empty; the card
    // answers fill them. The view itself must exist for the whole session.
    CHECKB(initFightGroupView());
    CHECKF(checkSearching());
    scheduleUpdate();
    return true;
}

// Connects the layout's nodes with the click methods. The nodes bound with CHECKF are required,
// and one that is missing makes init fail. The callbacks hold a plain pointer to this view, so
// they must not outlive it.
bool LayerInstanceView::bindButtons() {
    using std::placeholders::_1;
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewMap", std::bind(&LayerInstanceView::clickMap, this, _1), false, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewExpMoneyBg", std::bind(&LayerInstanceView::clickDrop, this, _1), true, 0));
    // The mode is captured by value because the loop variable is gone by the time of the tap. With
    // bForce false, a tap on the tab already chosen changes nothing.
    for (int nMode = E_INSTANCE_MODE_TYPE_EASY; nMode <= E_INSTANCE_MODE_TYPE_DIFFICULTY; ++nMode)
        CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, kModeTab[nMode - 1],
                                                     [this, nMode](Ref*) { changeMode(nMode, false); }));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewStrategy", std::bind(&LayerInstanceView::clickStrategy, this, _1), false, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewSearching", std::bind(&LayerInstanceView::clickSearching, this, _1), false, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewPackageBack", std::bind(&LayerInstanceView::clickPackageBack, this, _1), true, 1));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewStrengthenBack", std::bind(&LayerInstanceView::clickStrengthenBack, this, _1), true, 1));
    CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, "LayoutWarning", std::bind(&LayerInstanceView::clickFight, this, _1)));

    // The staff buttons and the next-pass button: a missing one is only logged.
    const bool bHiGm = LogicDataMgr::getInstance()->isHiGM();
    for (const char* pszName : {"ImageViewGMFast", "ImageViewGMReset"}) {
        Node* pButton = UIHelper::seekNodeByName(m_pCsbWidget, pszName);
        CHECKC(pButton);
        pButton->setVisible(bHiGm);
        pButton->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.0f), FadeOut::create(1.0f), nullptr)));
    }
    CHECKB(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewGMFast", std::bind(&LayerInstanceView::clickHiGmFast, this, _1), false, 1));
    CHECKB(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewGMReset", std::bind(&LayerInstanceView::clickHiGmReset, this, _1), false, 1));
    // Starts hidden; updateShowNext decides once a second whether it appears. The pulse runs from
    // the start, so showing the button later takes no more than a change of visibility.
    if (Node* pGoNext = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewGoNext")) {
        pGoNext->setVisible(false);
        pGoNext->runAction(createClickTipAction());
    }
    CHECKB(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewGoNext", std::bind(&LayerInstanceView::clickGoNext, this, _1), false, 1));
    return true;
}

// Returning false claims no touch. The swallow setting made in init would matter just for a touch
// that is claimed here.
bool LayerInstanceView::onTouchBegan(Touch*, Event*) { return false; }

// A visible view refreshes on each call, while a hidden one lets a refresh through once per
// kHiddenRefreshMs. The base update stays outside this limit and runs on each call.
void LayerInstanceView::update(float dt) {
    Layer::update(dt);
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenMs < kHiddenRefreshMs) return;
        s_i64LastHiddenMs = i64Now;
    }
    updateTips();
    updateTime();
}

// The clock is set before the tip is drawn, so one tip stays for kTipSeconds. The draw does not
// look at the previous tip, so the same text can come twice in a row.
void LayerInstanceView::updateTips() {
    const unsigned unNow = TimeGet(1);
    if (unNow < s_unLastTipSecond + kTipSeconds) return;
    s_unLastTipSecond = unNow;
    UIHelper::setStringText(m_pCsbWidget, "TextTips", ReadConfigText(kTipFirst + RandGet(kTipCount, false)));
}

// The boss bar is tested on each call, ahead of the one-second gate, so a full bar opens the
// warning without waiting for the next second. A bar that stays at 100 does no harm: openWarning
// returns when the warning is already open or the instance is passed.
void LayerInstanceView::updateTime() {
    ui::LoadingBar* pFightBar = findBar(m_pCsbWidget, "LoadingBarFightTime");
    if (pFightBar && pFightBar->getPercent() >= 100) openWarning();
    const unsigned unNow = TimeGet(1);
    if (unNow < s_unLastTickSecond + 1) return;
    // Both texts count in whole seconds, so one redraw per second is enough, whatever the frame
    // rate. The next-pass button shares this tick.
    s_unLastTickSecond = unNow;
    updateFightTime();
    updateSearchingTime();
    updateShowNext();
}

void LayerInstanceView::updateFightTime() {
    UIHelper::setStringTextBMFont(
        m_pCsbWidget, "TextBMFontTime",
        getLeftTimeString(static_cast<unsigned>(InstanceMgr::getInstance()->getFightLeftTime()), TIME_MINUTE));
}

void LayerInstanceView::updateSearchingTime() {
    UIHelper::setStringTextBMFont(
        m_pCsbWidget, "TextBMFontSearchingTime",
        getLeftTimeString(static_cast<unsigned>(InstanceMgr::getInstance()->getSearchingLeftTime()), TIME_MINUTE));
}

// Switches the view to another chapter without changing what is being explored. A chapter already
// shown is left alone, so repeated calls cost little and keep the selected mode.
bool LayerInstanceView::updateMap(int nChapter) {
    CHECKF(nChapter);
    CHECKF(m_pInstanceViewInfo);
    if (m_pInstanceViewInfo->getSelectChapter() == nChapter) return true;
    const uint32_t idCurrent = InstanceMgr::getInstance()->getCurInstanceID();
    // Picks the instance that stands for the chapter: the current one if it lies there, otherwise
    // the first pass in easy mode. With the current instance in chapter 2, a call for chapter 5
    // uses the key of easy, chapter 5, pass 1, and its rates and scenery are shown.
    uint32_t idInstance = idCurrent;
    if (instanceData(idCurrent, INSTANCE_DATA_CHAPTER) != nChapter)
        idInstance = static_cast<uint32_t>(InstanceMgr::getInstanceKey(E_INSTANCE_MODE_TYPE_EASY, nChapter, 1));
    CHECKF(idInstance);
    UIHelper::setStringText(m_pCsbWidget, "TextInstanceName", instanceText(idInstance, INSTANCE_DATA_CHAPTER_NAME));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontExp",
                                  perSecond(instanceData(idInstance, INSTANCE_DATA_AUTO_ADD_EXP)));
    UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontMoney",
                                  perSecond(instanceData(idInstance, INSTANCE_DATA_AUTO_ADD_MONEY)));
    CHECKF(m_pInstanceViewInfo->updateMap(nChapter, instanceText(idInstance, INSTANCE_DATA_CHAPTER_CSB_NAME)));
    CHECKF(updateRunMap(idInstance));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_EASY));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_NORMAL));
    CHECKF(updateMode(nChapter, E_INSTANCE_MODE_TYPE_DIFFICULTY));
    // Forced, because the mode number may be the same in both chapters. Going from easy in chapter
    // 2 to easy in chapter 3 would otherwise end early in changeMode and leave the widget's mode
    // content unset for the new chapter.
    CHECKF(changeMode(static_cast<int>(instanceData(idInstance, INSTANCE_DATA_MODE)), true));
    return true;
}

// Turns the progress of one mode into its tab: state 0 hides the tab, 2 gives the lit star, and
// another value gives the dark star. A number outside the three modes counts as nothing to do, not
// as a failure.
bool LayerInstanceView::updateMode(int nChapter, int nMode) {
    if (!isMode(nMode)) return true;
    const int nState = InstanceMgr::getInstance()->getModeThroughState(nChapter, nMode);
    if (nState != 0) {
        auto* pStar = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, kModeStar[nMode - 1]));
        CHECKF(pStar);
        pStar->loadTexture(nState == 2 ? "res/Common/StarLight.png" : "res/Common/StarNight.png");
    }
    CHECKF(UIHelper::setVisable(m_pCsbWidget, kModeTab[nMode - 1], nState != 0));
    return true;
}

// The single way to switch modes, used by the tabs, init and updateMap. It recolours the tabs
// first and then lets the widget switch its content. Last it checks the map button, because the
// new mode may have a different waiting instance.
bool LayerInstanceView::changeMode(int nMode, bool bForce) {
    CHECKF(nMode);
    CHECKF(m_pInstanceViewInfo);
    const int nOldMode = m_pInstanceViewInfo->getSelectMode();
    if (nOldMode == nMode && !bForce) return true;
    cancelMode(nOldMode);
    selectMode(nMode);
    CHECKF(m_pInstanceViewInfo->changeMode(nMode));
    setWaitUnLockInstance(false);
    return true;
}

bool LayerInstanceView::cancelMode(int) { return true; }

// Each tab holds an enabled and a disabled picture. Setting both on all three tabs means the old
// mode need not be known, so cancelMode has nothing to undo.
void LayerInstanceView::selectMode(int nMode) {
    for (int n = E_INSTANCE_MODE_TYPE_EASY; n <= E_INSTANCE_MODE_TYPE_DIFFICULTY; ++n) {
        UIHelper::setVisable(m_pCsbWidget, kModeTab[n - 1], "ImageViewEnable", n == nMode);
        UIHelper::setVisable(m_pCsbWidget, kModeTab[n - 1], "ImageViewDisable", n != nMode);
    }
}

// Builds the title's file name from the table and a suffix. For easy, the chosen title is
// "res/Text/InstanceEasyChoose.png" and the plain one "res/Text/InstanceEasy.png". A missing title
// is skipped and the other two are still set.
void LayerInstanceView::selectTab(int nMode) {
    if (!isMode(nMode)) return;
    for (int n = E_INSTANCE_MODE_TYPE_EASY; n <= E_INSTANCE_MODE_TYPE_DIFFICULTY; ++n) {
        auto* pTitle = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, kModeTitle[n - 1]));
        CHECKC(pTitle);
        pTitle->loadTexture(std::string(kModeTitlePicture[n - 1]) + (n == nMode ? "Choose.png" : ".png"));
    }
}

// Derives the scenery files from the instance's battle id. With id 3 the stand picture is
// "res/BattleBg/stand3.png", both moving pictures use "move3.png" and both backgrounds use
// "3.png". The two pictures of a pair must get the same file, or the scenery would change its look
// between them.
bool LayerInstanceView::updateRunMap(uint32_t idInstance) {
    CHECKF(idInstance);
    const int64_t n = instanceData(idInstance, INSTANCE_DATA_BATTLE_ID);
    Node* pBg = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSearchingBg");
    CHECKF(pBg);
    const std::string strNumber = std::to_string(n);
    const struct {
        const char* pszName;
        std::string strFile;
    } kScenery[] = {
        {"ImageViewStand", "res/BattleBg/stand" + strNumber + ".png"},
        {"ImageViewMove", "res/BattleBg/move" + strNumber + ".png"},
        {"ImageViewMoveE", "res/BattleBg/move" + strNumber + ".png"},
        {"ImageViewBg", "res/BattleBg/" + strNumber + ".png"},
        {"ImageViewBgE", "res/BattleBg/" + strNumber + ".png"},
    };
    // A missing image ends the loop with false; images set before it keep their new texture, so a
    // failure can leave mixed scenery.
    for (const auto& scenery : kScenery) {
        auto* pImage = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pBg, scenery.pszName));
        CHECKF(pImage);
        pImage->loadTexture(scenery.strFile);
    }
    return true;
}

// Brings the whole view in line with the exploration now running: map, pass, texts, both bars and
// the warning. It can be called again at any time, since it stops the old bar actions before
// starting new ones. When nothing is being explored it returns true and leaves the view as it is.
bool LayerInstanceView::checkSearching() {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    const uint32_t idInstance = pInstanceMgr->getCurInstanceID();
    if (idInstance == 0 || !pInstanceMgr->isSearching(idInstance)) return true;
    CHECKF(m_pInstanceViewInfo);
    // The chapter comes before the pass, because updateMap may replace the chapter whose passes
    // changePass works on.
    CHECKF(updateMap(static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER))));
    CHECKF(m_pInstanceViewInfo->changePass(static_cast<int>(instanceData(idInstance, INSTANCE_DATA_PASS))));
    CHECKF(UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFontChapterNum", instanceData(idInstance, INSTANCE_DATA_CHAPTER)));
    CHECKF(UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFontPassNum", instanceData(idInstance, INSTANCE_DATA_PASS)));
    CHECKF(UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontExp",
                                         perSecond(instanceData(idInstance, INSTANCE_DATA_AUTO_ADD_EXP))));
    CHECKF(UIHelper::setStringTextBMFont(m_pCsbWidget, "LayoutTitle", "TextBMFontMoney",
                                         perSecond(instanceData(idInstance, INSTANCE_DATA_AUTO_ADD_MONEY))));
    CHECKF(updateSearchingCount());

    // The boss timer: full when the boss may be fought; the warning opens when it fills.
    ui::LoadingBar* pFightBar = findBar(m_pCsbWidget, "LoadingBarFightTime");
    CHECKF(pFightBar);
    const float fTotal = static_cast<float>(instanceData(idInstance, INSTANCE_DATA_FIGHT_WAITING_TIME));
    const int nLeft = pInstanceMgr->getFightLeftTime();
    // The bar shows the elapsed share: with 60 seconds in total and 15 left it starts at (60 - 15)
    // * 100 / 60 = 75. A total of 0 would divide by zero, so it counts as a full bar.
    pFightBar->setPercent(fTotal > 0 ? (fTotal - static_cast<float>(nLeft)) * 100 / fTotal : 100);
    pFightBar->stopAllActions();
    if (nLeft > 0) {
        // The bar runs to 100 in exactly the seconds left and then opens the warning. The full-bar
        // test in updateTime may open it first; the second call then finds m_bWarning set and does
        // nothing.
        pFightBar->runAction(Sequence::create(LoadingBarTo::create(static_cast<float>(nLeft), 100),
                                              CallFunc::create([this] { openWarning(); }), nullptr));
    }
    updateFightTime();
    if (nLeft != 0 || pInstanceMgr->isPass(idInstance))
        closeWarning();
    else
        openWarning();

    // The exploration bar is started after the boss part, so a missing boss bar leaves this one
    // untouched as well.
    CHECKF(runSearchingBar(pInstanceMgr->getSearchingTime(idInstance, false)));
    updateSearchingTime();
    updateStategyCount(idInstance, pInstanceMgr->getCommentCount());
    return true;
}

// Restarts the exploration bar for a cycle of nCycle seconds. With a cycle of 200 and 50 seconds
// left it starts at 75 and fills in 50 seconds. Nothing follows when it is full: it rests at 100
// until this method runs again. A cycle of 0 shows a full bar.
bool LayerInstanceView::runSearchingBar(int nCycle) {
    ui::LoadingBar* pBar = findBar(m_pCsbWidget, "LoadingBarSearchingTime");
    CHECKF(pBar);
    const int nLeft = InstanceMgr::getInstance()->getSearchingLeftTime();
    const float fTotal = static_cast<float>(nCycle);
    pBar->setPercent(fTotal > 0 ? (fTotal - static_cast<float>(nLeft)) * 100 / fTotal : 100);
    pBar->stopAllActions();
    if (nLeft > 0) pBar->runAction(LoadingBarTo::create(static_cast<float>(nLeft), 100));
    return true;
}

// The base call must stay last. isVisible still gives the old state above it, so checkSearching
// runs just on the change from hidden to visible; with the base call first, that test would fail
// each time and the stopped bars would not start again.
void LayerInstanceView::setVisible(bool bVisible) {
    if (bVisible) {
        InstanceMgr::getInstance()->checkInstance();
        updateSearchingMaxCount();
        // The bars stopped while hidden: they start again from the state as it is now.
        if (m_pInstanceViewInfo && !isVisible()) checkSearching();
    } else {
        // Returns to the chapter of the current instance if the player has browsed to another, so
        // the view does not reopen on a foreign chapter.
        checkMap();
        // Behind another tab the bars' actions (and the warning they would open) wait.
        for (const char* pszBar : {"LoadingBarFightTime", "LoadingBarSearchingTime"})
            if (ui::LoadingBar* pBar = findBar(m_pCsbWidget, pszBar)) pBar->stopAllActions();
    }
    Layer::setVisible(bVisible);
}

// Compares the chapters alone. A different mode or pass selected inside the current chapter is
// kept.
bool LayerInstanceView::checkMap() {
    const uint32_t idInstance = InstanceMgr::getInstance()->getCurInstanceID();
    CHECKF(idInstance);
    if (!m_pInstanceViewInfo) return true;
    const int nChapter = static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER));
    if (m_pInstanceViewInfo->getSelectChapter() != nChapter) return updateMap(nChapter);
    return true;
}

// The mark is tied to the count, so it disappears when the banked explorations are down to 0.
bool LayerInstanceView::updateSearchingCount() {
    const int nCount = InstanceMgr::getInstance()->getSearchingCount();
    CHECKF(UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFontSearchingCount", nCount));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewMark", nCount > 0));
    return true;
}

void LayerInstanceView::updateSearchingMaxCount() {
    CHECK(UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFontSearchingMaxCount",
                                      InstanceMgr::getInstance()->getSearchingMaxCount()));
}

// Starts the exploration bar again without touching the map, the boss bar or the warning, unlike
// checkSearching.
bool LayerInstanceView::updateloadingBarSearchingTime() {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    return runSearchingBar(pInstanceMgr->getSearchingTime(pInstanceMgr->getCurInstanceID(), true));
}

// A count can belong to an instance that is no longer current, for example when the player has
// moved on since it was asked for. Such a count is dropped, or it would stand beside the wrong
// instance.
void LayerInstanceView::updateStategyCount(uint32_t idTarget, int nCount) {
    if (idTarget != InstanceMgr::getInstance()->getCurInstanceID()) return;
    CHECK(UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFontStrategyNum", nCount));
}

// Prepares the pulsing red layer once. It swings between opacity 125 and 65, half a second each
// way, for as long as it exists, so opening and closing the warning is a matter of visibility.
// Order -1 keeps it behind the model in the same area.
bool LayerInstanceView::initFightWarning() {
    Node* pWarning = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutWarning");
    CHECKF(pWarning);
    LayerColor* pLayer = LayerColor::create(Color4B(255, 0, 0, 80), pWarning->getContentSize().width,
                                            pWarning->getContentSize().height);
    CHECKF(pLayer);
    pLayer->setName("bgWarningLayer");
    pLayer->setPosition(Vec2(0, 0));
    pLayer->runAction(RepeatForever::create(Sequence::create(EaseSineIn::create(FadeTo::create(0.5f, 125)),
                                                             EaseSineOut::create(FadeTo::create(0.5f, 65)), nullptr)));
    pWarning->addChild(pLayer, -1);
    return true;
}

// Swaps the explorers for the boss and sets m_bWarning, which is what lets clickFight react. The
// flag makes repeated calls cheap, which matters because updateTime calls this again and again
// while the bar is full. A missing area leaves the flag unset.
void LayerInstanceView::openWarning() {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    if (m_bWarning || pInstanceMgr->isPass(pInstanceMgr->getCurInstanceID())) return;
    Node* pWarning = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutWarning");
    CHECK(pWarning);
    m_bWarning = true;
    if (Node* pBg = pWarning->getChildByName("bgWarningLayer")) pBg->setVisible(true);
    if (Node* pSearching = pWarning->getChildByName("spineSearching")) pSearching->removeFromParent();
    addWarningModel(pWarning, kSpineBoss, "spineBoss");
}

// The flag is cleared before the area is looked up, so a tap can no longer start a fight even if
// the node is missing. There is no early return when the warning is already closed: the first call
// after init must still hide the red layer and add the explorers.
void LayerInstanceView::closeWarning() {
    m_bWarning = false;
    Node* pWarning = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutWarning");
    CHECK(pWarning);
    if (Node* pBg = pWarning->getChildByName("bgWarningLayer")) pBg->setVisible(false);
    if (Node* pBoss = pWarning->getChildByName("spineBoss")) pBoss->removeFromParent();
    addWarningModel(pWarning, kSpineSearching, "spineSearching");
}

// Updates the view after a won fight: the star of the selected mode, then the widget's pass, then
// the map button. The widget must take the win before setWaitUnLockInstance asks it for a waiting
// instance. Passing true there starts the pulse even if an earlier offer has been used up.
bool LayerInstanceView::winFight() {
    CHECKF(m_pInstanceViewInfo);
    CHECKF(updateMode(m_pInstanceViewInfo->getSelectChapter(), m_pInstanceViewInfo->getSelectMode()));
    CHECKF(m_pInstanceViewInfo->winFight(m_pInstanceViewInfo->getSelectPass()));
    CHECKF(setWaitUnLockInstance(true));
    closeWarning();
    return true;
}

// Rebuilds the slots from the fight group of the user's current fight index. m_mapFightPoker is
// emptied first and then records which card stands in which slot, so updateFightGroupView can
// avoid showing a card twice. It returns false when the query gives no group.
bool LayerInstanceView::initFightGroupView() {
    m_mapFightPoker.clear();
    // Every slot is emptied first, so that a group without cards shows none.
    std::vector<Node*> vecSlot(kFightGroupSlots + 1, nullptr);
    for (int i = 1; i <= kFightGroupSlots; ++i) {
        vecSlot[i] = UIHelper::seekNodeByName(this, "NodePoker_" + std::to_string(i));
        if (vecSlot[i]) vecSlot[i]->removeAllChildren();
    }
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecPoker;
    // An empty group is logged by the query.
    if (!pPokerMgr->queryPokerVectorByFightGroup(
            vecPoker, static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index))))
        return false;
    for (int i = 1; i <= kFightGroupSlots; ++i) {
        Node* pSlot = vecSlot[i];
        CHECKC(pSlot);
        // Slots count from 1 and the list from 0, so slot 3 shows vecPoker[2]. A group with fewer
        // cards than slots leaves the last slots empty, which is no error.
        if (static_cast<size_t>(i) > vecPoker.size()) continue;
        const Poker* pPoker = pPokerMgr->getPoker(vecPoker[i - 1]);
        CHECKC(pPoker);
        SpineModel* pModel = fightGroupModel(pPoker);
        CHECKC(pModel);
        pSlot->setScale(kModelScale);
        pSlot->addChild(pModel);
        m_mapFightPoker[i] = vecPoker[i - 1];
    }
    return true;
}

// Now and then lets a card without a slot take the place of one shown. A swap needs four things:
// the interval is over, the draw succeeds, the group has more cards than slots, and the card drawn
// is not shown already. The picture changes, not the group itself.
void LayerInstanceView::updateFightGroupView() {
    const unsigned unNow = TimeGet(1);
    if (unNow < s_unLastSwapSecond + kSwapSeconds) return;
    // Set before the draw, so a lost draw also waits kSwapSeconds. Setting it after the draw would
    // repeat the draw on each call until one succeeded.
    s_unLastSwapSecond = unNow;
    if (RandGet(10000, false) >= 5000) return;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecPoker;
    if (!pPokerMgr->queryPokerVectorByFightGroup(
            vecPoker, static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index))))
        return;
    if (vecPoker.size() <= static_cast<size_t>(kFightGroupSlots)) return;
    const int64_t idPoker = vecPoker[static_cast<size_t>(RandGet(static_cast<int>(vecPoker.size()), false))];
    for (const auto& entry : m_mapFightPoker)
        if (entry.second == idPoker) return;
    // Adding 2 to a draw that starts at 0 gives the slots from 2 to kFightGroupSlots, so the card
    // in slot 1 is not replaced.
    const int nSlot = RandGet(kFightGroupSlots - 1, false) + 2;
    // The card and slot are looked up again when the short delay ends, since either may be gone by
    // then. For the same reason the old model is removed after the new one has been made: if that
    // fails, the slot keeps its card and the map still matches it.
    runAction(Sequence::create(DelayTime::create(1.0f / 6), CallFunc::create([this, idPoker, nSlot] {
                                   const Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
                                   Node* pSlot = UIHelper::seekNodeByName(this, "NodePoker_" + std::to_string(nSlot));
                                   if (!pPoker || !pSlot) return;
                                   SpineModel* pModel = fightGroupModel(pPoker);
                                   if (!pModel) return;
                                   pSlot->removeAllChildren();
                                   pSlot->setScale(kModelScale);
                                   pSlot->addChild(pModel);
                                   m_mapFightPoker[nSlot] = idPoker;
                               }),
                               nullptr));
}

// --- actions -----------------------------------------------------------------------------

int64_t LayerInstanceView::getFightPrice(int64_t i64Base, int nFightCount) {
    // Both ends are limited before the loop, so a negative or very large count cannot upset the
    // number of rounds.
    const int nDoublings = nFightCount < 0 ? 0 : (nFightCount > kMaxPriceDoublings ? kMaxPriceDoublings : nFightCount);
    int64_t i64Price = i64Base;
    for (int i = 0; i < nDoublings; ++i) {
        // Tested before multiplying, because overflow of a signed number is undefined behaviour. A
        // price that can no longer be doubled becomes INT64_MAX.
        if (i64Price > INT64_MAX / 2) return INT64_MAX;
        i64Price *= 2;
    }
    return i64Price;
}

// Opens the fight dialog while the warning is open; a tap on the explorers does nothing. The price
// and remaining reset time are taken now and handed to the dialog, and the request itself is sent
// by the callback.
void LayerInstanceView::clickFight(Ref*) {
    if (!m_bWarning) return;
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    const uint32_t idInstance = pInstanceMgr->getCurInstanceID();
    const int64_t idMonster = instanceData(idInstance, INSTANCE_DATA_MONSTER_ID);
    CHECK(idMonster);
    const int64_t i64Base = instanceData(idInstance, INSTANCE_DATA_INIT_COST_MONEY);
    const int64_t i64Price = getFightPrice(i64Base, pInstanceMgr->getFightCount());
    const int nLeft = pInstanceMgr->getResetLeftTime();
    // The fight is asked for the instance shown now, even when another is explored meanwhile.
    LayerFightDialog* layer = LayerFightDialog::createWithMonsterType(
        static_cast<unsigned>(idMonster), i64Price, i64Base, nLeft, [idInstance] {
            InstanceMgr* pMgr = InstanceMgr::getInstance();
            // Time passes while the dialog is open, so the conditions are tested again on
            // confirming. A running boss timer, a passed instance or a failed package check sends
            // nothing.
            if (pMgr->getFightLeftTime() != 0 || pMgr->isPass(idInstance)) return;
            if (!pMgr->checkFightAwardPackage(idInstance)) return;
            CMsgGameInstanceInfo msg;
            CHECK(msg.CreateMsg(EMSGINSTANCEA_SHOW, EMSGINSTANCER_SUC, static_cast<int>(idInstance)));
            NetworkServe::getInstance()->sendMsg(msg);
        });
    CHECK(layer);
    SceneMain::addToMainScene(layer);
}

void LayerInstanceView::clickSearching(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kFeatureSearching, true)) return;
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    if (pInstanceMgr->getSearchingCount() > 0) {
        // A full bag is reported before the awards are requested, and the method ends there, so
        // the banked explorations are not asked for without a free place.
        if (ItemMgr::getInstance()->getLeftPackageSize() == 0) {
            AddHint(ReadConfigText(kTextBagFull), nullptr, false);
            return;
        }
        CMsgGameInstanceInfo msg;
        CHECK(msg.CreateMsg(EMSGINSTANCEA_SEARCHING_AWARD, EMSGINSTANCER_SUC,
                            static_cast<int>(pInstanceMgr->getCurInstanceID())));
        NetworkServe::getInstance()->sendMsg(msg);
    }
    LayerInstanceSearchingResult* layer = LayerInstanceSearchingResult::create();
    CHECK(layer);
    CHECK(layer->loadDefaultList());
    SceneMain::addToMainScene(layer);
}

// Offers the next instance just when the player is looking at its chapter and mode. An id of 0 is
// tested first, so the table is not read for an instance that does not exist. The result is set on
// each tick, so browsing away hides the button within about a second.
void LayerInstanceView::updateShowNext() {
    const uint32_t idNext = InstanceMgr::getInstance()->GetGoNextInstanceID();
    bool bShow = idNext != 0 && m_pInstanceViewInfo &&
                 instanceData(idNext, INSTANCE_DATA_CHAPTER) == m_pInstanceViewInfo->getSelectChapter() &&
                 instanceData(idNext, INSTANCE_DATA_MODE) == m_pInstanceViewInfo->getSelectMode();
    UIHelper::setVisable(m_pCsbWidget, "ImageViewGoNext", bShow);
}

void LayerInstanceView::clickGoNext(Ref*) {
    const uint32_t idGoNext = InstanceMgr::getInstance()->GetGoNextInstanceID();
    CHECK(idGoNext);
    // Hidden before the request goes out, to discourage a second tap. It is not a lasting state:
    // the next tick shows the button again if the manager still names a next instance.
    UIHelper::setVisable(m_pCsbWidget, "ImageViewGoNext", false);
    CMsgGameInstanceInfo msg;
    CHECK(msg.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, static_cast<int>(idGoNext)));
    NetworkServe::getInstance()->sendMsg(msg);
}

// Makes the map button pulse while an instance waits to be opened. With bAlways false it respects
// an offer already used up, so changing modes does not start the pulse again; a win passes true
// and arms the offer anew.
bool LayerInstanceView::setWaitUnLockInstance(bool bAlways) {
    CHECKF(m_pInstanceViewInfo);
    const uint32_t idWait = m_pInstanceViewInfo->getTempNextOpenInstance();
    Node* pImageViewMap = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewMap");
    CHECKF(pImageViewMap);
    if (idWait == 0) {
        // Stopping a pulse midway would leave the button enlarged or shrunk, so its scale is set
        // back as well. The same is done before a new pulse, which also keeps two from running
        // together.
        pImageViewMap->setScale(1.0f);
        pImageViewMap->stopAllActions();
        return true;
    }
    if (!bAlways && GetSaveData(SAVE_DATA_next_instance_tip) <= 0) return true;
    InstanceMgr::getInstance()->setNextOpenInstance(idWait);
    pImageViewMap->setScale(1.0f);
    pImageViewMap->stopAllActions();
    pImageViewMap->runAction(createClickTipAction());
    SetSaveData(SAVE_DATA_next_instance_tip, 1);
    return true;
}

// Shares SAVE_DATA_next_instance_tip with setWaitUnLockInstance: 1 means the offer is still open,
// 0 that it has been shown.
void LayerInstanceView::clickMap(Ref*) {
    CHECK(m_pInstanceViewInfo);
    const uint32_t idWait = m_pInstanceViewInfo->getTempNextOpenInstance();
    if (idWait != 0 && GetSaveData(SAVE_DATA_next_instance_tip) > 0) {
        // The waiting next chapter is offered once; later taps open the map.
        LayerInstanceOpen* pOpen = LayerInstanceOpen::createWithOpenId(idWait);
        // Leaves before the saved value is cleared, so an offer that could not be shown is tried
        // again on the next tap.
        if (!pOpen) return;
        SceneMain::addToMainScene(pOpen);
        if (Node* pImageViewMap = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewMap")) {
            pImageViewMap->setScale(1.0f);
            pImageViewMap->stopAllActions();
        }
        SetSaveData(SAVE_DATA_next_instance_tip, 0);
        return;
    }
    LayerInstanceMap* layer = LayerInstanceMap::create();
    CHECK(layer);
    SceneMain::addToMainScene(layer);
}
// Uses the selected mode, chapter and pass, so the drops shown belong to what the player is
// looking at, even if another instance is being explored.
void LayerInstanceView::clickDrop(Ref*) {
    CHECK(m_pInstanceViewInfo);
    const uint32_t idInstance = static_cast<uint32_t>(InstanceMgr::getInstanceKey(
        m_pInstanceViewInfo->getSelectMode(), m_pInstanceViewInfo->getSelectChapter(), m_pInstanceViewInfo->getSelectPass()));
    CHECK(idInstance);
    LayerInstanceDrop* layer = LayerInstanceDrop::createWithDropInfo(idInstance);
    CHECK(layer);
    SceneMain::addToMainScene(layer);
}
// Asks for the comments of the current instance, not of the selected pass, in line with the count
// kept by updateStategyCount.
void LayerInstanceView::clickStrategy(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kFeatureStrategy, true)) return;
    // The board opens when the whole list has come.
    CMsgCommentOpt msg;
    CHECK(msg.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_querylist, InstanceMgr::getInstance()->getCurInstanceID(), 0));
    NetworkServe::getInstance()->sendMsg(msg);
}
void LayerInstanceView::clickPackageBack(Ref*) {
    LayerItemList* layer = LayerItemList::create();
    CHECK(layer);
    SceneMain::addToMainScene(layer);
}

void LayerInstanceView::clickStrengthenBack(Ref*) {
    LayerPokerLevUpList* layer = LayerPokerLevUpList::create();
    CHECK(layer);
    SceneMain::addToMainScene(layer);
}

void LayerInstanceView::clickHiGmFast(Ref*) { sendGmText("instance fast"); }
void LayerInstanceView::clickHiGmReset(Ref*) { sendGmText("instance reset"); }
