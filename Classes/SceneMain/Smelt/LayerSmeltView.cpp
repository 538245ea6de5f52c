#include "SceneMain/Smelt/LayerSmeltView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "Root.h"
#include "SceneMain/MoneyAddHint.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/Timeline.h"
#include "layout/LayoutReader.h"
#include "scene/SpriteFrame.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {
constexpr int kMoneyOre = 503;
constexpr int kMoneyRecipeLevel = 138;
constexpr int kSpineOreClock = 6;
constexpr int kSpineFurnace = 7;
constexpr E_GUIDE_OPEN_TYPE kOpenSmeltItems = 30;
constexpr unsigned kGuideMonsters = 25001;
constexpr int kTextRecipeLocked = 151;
constexpr int kFirstTemp = 500;
constexpr int kFirstOre = 40;
const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);

// The tab layouts in SMELT_SHOW_TYPE order.
const char* const kTabLayouts[] = {"LayoutMain", "LayoutPeifang", "LayoutRes", "LayoutItem", "LayoutMonster"};
const char* const kTabFaces[] = {"LayoutBtnSmelt", "LayoutBtnRes", "LayoutBtnItem", "LayoutBtnEvent"};

// "%d" of a number into a text.
std::string numberText(const char* pszFormat, int a, int b = 0, int c = 0) {
    char sz[64];
    snprintf(sz, sizeof(sz), pszFormat, a, b, c);
    return sz;
}
int64_t wholeOre() { return MoneyMgr::getInstance()->getMoney(kMoneyOre) / LayerSmeltView::kOreParts; }
}  // namespace

int64_t LayerSmeltView::s_i64LastOreBar = 0;

LayerSmeltView* LayerSmeltView::create() { return CreateAutoreleased<LayerSmeltView>(); }

LayerSmeltView::~LayerSmeltView() = default;

bool LayerSmeltView::init() {
    CHECKF(initMainViewLayout("LayerSmeltView"));
    m_nChooseTemp = 0;
    m_nChooseOre = 0;
    m_bPlaying = false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("new_ui_btn1.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("new_ui_btn2.plist");
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerSmeltView.csb")) {
        m_pCsbWidget->runAction(pTimeline);
        pTimeline->play("animation_light_round", true);
    }
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setPercent(pRoot, "LayoutOre", "LoadingBarProcess", 0, 100));

    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewSmelt", [this](Ref*) { clickTabSmelt(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewRes", [this](Ref*) { clickTabRes(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewItem", [this](Ref*) { clickTabItem(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutSwitch", "ImageViewEvent", [this](Ref*) { clickTabMonster(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "LayoutMonster", "ImageViewFightGroupBg", [this](Ref*) { clickFightGroup(); }, true,
        PRESS_EFFECT_SHRINK));
    updateFightGroupName();

    CHECKF(initTabMain());
    CHECKF(initTabPeifang());
    CHECKF(initTabRes());
    CHECKF(initTabItem());
    CHECKF(initTabMonster());
    setShowType(SMELT_SHOW_TYPE_main);
    scheduleUpdate();
    return true;
}

// --- tabs ------------------------------------------------------------------------------------

void LayerSmeltView::setShowType(SMELT_SHOW_TYPE eType) {
    for (int i = 0; i < 5; ++i) UIHelper::setVisable(m_pCsbWidget, kTabLayouts[i], eType == i + 1);
    if (!showTabFace(eType)) return;
    if (eType == SMELT_SHOW_TYPE_recipe) refreshPeifangResult();
    if (eType == SMELT_SHOW_TYPE_resources) refreshRes();
    update(0);
}

bool LayerSmeltView::showTabFace(SMELT_SHOW_TYPE eType) {
    Node* pSwitch = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSwitch");
    CHECKF(pSwitch);
    // The recipe tab belongs to the furnace's face.
    const int nLit = eType <= SMELT_SHOW_TYPE_recipe ? 0 : eType - 2;
    for (int i = 0; i < 4; ++i) {
        Node* pFace = UIHelper::seekNodeByName(pSwitch, kTabFaces[i]);
        CHECKF(pFace);
        pFace->setScale(i == nLit ? 1.2f : 1.0f);
        UIHelper::setVisable(pFace, "ImageViewLightBg", i == nLit);
    }
    return true;
}

SMELT_SHOW_TYPE LayerSmeltView::getShowType() const {
    for (int i = 0; i < 5; ++i) {
        Node* pTab = UIHelper::seekNodeByName(m_pCsbWidget, kTabLayouts[i]);
        if (!pTab) {
            LOG_MSG("LayerSmeltView::getShowType no %s", kTabLayouts[i]);
            return 0;
        }
    }
    for (int i = 0; i < 5; ++i)
        if (UIHelper::seekNodeByName(m_pCsbWidget, kTabLayouts[i])->isVisible()) return i + 1;
    return 0;
}

void LayerSmeltView::clickTabSmelt() {
    if (getShowType() == SMELT_SHOW_TYPE_recipe) return;
    setShowType(SMELT_SHOW_TYPE_main);
}

void LayerSmeltView::clickTabRes() {
    setShowType(getShowType() == SMELT_SHOW_TYPE_resources ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_resources);
}

void LayerSmeltView::clickTabItem() {
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenSmeltItems, true)) return;
    setShowType(getShowType() == SMELT_SHOW_TYPE_items ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_items);
}

void LayerSmeltView::clickTabMonster() {
    setShowType(getShowType() == SMELT_SHOW_TYPE_monsters ? SMELT_SHOW_TYPE_main : SMELT_SHOW_TYPE_monsters);
    if (SmeltMgr::getInstance()->getAliveMonsterCount() > 0) GuideMgr::getInstance()->addGuide(kGuideMonsters);
}

void LayerSmeltView::clickFightGroup() {
    // The fight-group editor is not part of this client yet.
    LOG_MSG("LayerSmeltView::clickFightGroup no fight-group editor");
}

void LayerSmeltView::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

void LayerSmeltView::updateBossKillInfo(unsigned) {}

bool LayerSmeltView::initTabRes() { return true; }
bool LayerSmeltView::initTabItem() { return true; }
bool LayerSmeltView::initTabMonster() { return true; }
void LayerSmeltView::updateTabRes() {}
void LayerSmeltView::updateTabItem() {}
void LayerSmeltView::updateTabMonster() {}
void LayerSmeltView::refreshRes() {}

// --- the frame -------------------------------------------------------------------------------

void LayerSmeltView::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    if (!isVisible()) return;
    updatePublic();
    switch (getShowType()) {
        case SMELT_SHOW_TYPE_main: updateTabMain(); break;
        case SMELT_SHOW_TYPE_recipe: updateTabPeifang(); break;
        case SMELT_SHOW_TYPE_resources: updateTabRes(); break;
        case SMELT_SHOW_TYPE_items: updateTabItem(); break;
        case SMELT_SHOW_TYPE_monsters: updateTabMonster(); break;
        default: break;
    }
}

void LayerSmeltView::updatePublic() {
    const int64_t i64Now = GetUtcMillisecond();
    if (i64Now - s_i64LastOreBar <= kOreBarMs) return;
    s_i64LastOreBar = i64Now;

    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const int64_t i64Ore = pMoney->getMoney(kMoneyOre);
    const int64_t i64Max = pMoney->getMax(kMoneyOre);
    const int64_t i64Whole = i64Ore / kOreParts;
    const int64_t i64WholeMax = i64Max / kOreParts;
    Node* pOre = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutOre");
    CHECK(pOre);
    UIHelper::setPercent(pOre, "LoadingBarProcess", i64Ore, i64Max);

    const bool bFilling = i64Whole < i64WholeMax;
    const int64_t i64Seconds = bFilling ? i64Max - i64Ore : 0;
    UIHelper::setVisable(pOre, "TextBMFontLeftSecond", bFilling);
    UIHelper::setStringTextBMFont(pOre, "TextBMFontLeftSecond",
                                  numberText("%2d:%2d:%02d", static_cast<int>(i64Seconds / 3600),
                                             static_cast<int>(i64Seconds / 60 % 60), static_cast<int>(i64Seconds % 60)));

    Node* pText = UIHelper::seekNodeByName(pOre, "TextBMFontOre");
    CHECK(pText);
    UIHelper::setStringTextBMFont(pOre, "TextBMFontOre",
                                  numberText("%d/%d", static_cast<int>(i64Whole), static_cast<int>(i64WholeMax)));
    // The tag keeps the whole amount shown before: a rise of exactly one is the second's gain.
    if (i64Whole == static_cast<int64_t>(pText->getTag()) + 1) MoneyAddHint(kMoneyOre, kOreParts);
    pText->setTag(static_cast<int>(i64Whole));

    UIHelper::setVisable(m_pCsbWidget, "LayoutSwitch", "ImageViewEventMark",
                         SmeltMgr::getInstance()->getAliveMonsterCount() > 0);
}

// --- furnace tab -----------------------------------------------------------------------------

bool LayerSmeltView::initTabMain() {
    Node* pMain = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMain");
    CHECKF(pMain);
    Node* pClockHolder = UIHelper::seekNodeByName(pMain, "LayoutSpineClock");
    Node* pSmeltHolder = UIHelper::seekNodeByName(pMain, "LayoutSpineSmelt");
    CHECKF(pClockHolder && pSmeltHolder);
    m_pSpineClock = SpineModel::createWithSpineType(kSpineOreClock, false, false);
    CHECKF(m_pSpineClock);
    m_pSpineClock->setName("SpineOreClock");
    m_pSpineClock->setPosition(
        Vec2(pClockHolder->getContentSize().width / 2, pClockHolder->getContentSize().height / 2));
    pClockHolder->addChild(m_pSpineClock);
    m_pSpineClock->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);

    m_pSpineSmelt = SpineModel::createWithSpineType(kSpineFurnace, false, false);
    CHECKF(m_pSpineSmelt);
    m_pSpineSmelt->setName("SpineOreClock");
    m_pSpineSmelt->setPosition(
        Vec2(pSmeltHolder->getContentSize().width / 2, pSmeltHolder->getContentSize().height * 0.2f));
    pSmeltHolder->addChild(m_pSpineSmelt);

    CHECKF(UIHelper::setImageViewButtonListen(
        pMain, "ImageViewOK", [this](Ref* pSender) { clickMainOK(pSender); }, true, PRESS_EFFECT_SHRINK));
    playSmeltAnimation();
    return true;
}

bool LayerSmeltView::fillResultList(Node* pListNode, int nTemp) {
    auto* pList = dynamic_cast<ui::ListView*>(pListNode);
    CHECKF(pList);
    std::vector<int> vecType;
    pList->removeAllItems();
    CHECKF(SmeltMgr::getInstance()->calcSmeltResultType(nTemp, vecType));
    for (int nType : vecType) {
        WidgetGoods* pTile = WidgetGoods::create(nType, 0, false, true, false, false);
        CHECKF(pTile);
        pTile->setTag(nType);
        pList->pushBackCustomItem(pTile);
    }
    return true;
}

void LayerSmeltView::updateTabMain() {
    Node* pMain = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMain");
    CHECK(pMain);
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    const int nStatus = pSmelt->getSmeltStatus();
    UIHelper::setVisable(pMain, "LayoutLeftTime", nStatus != 0);
    UIHelper::setVisable(pMain, "LayoutSpineClock", nStatus == 1);
    UIHelper::setVisable(pMain, "LayoutResult", nStatus != 0);
    Node* pOK = UIHelper::seekNodeByName(pMain, "ImageViewOK");
    CHECK(pOK);
    UIHelper::setVisable(pOK, "ImageViewSmelt", nStatus == 0);
    UIHelper::setVisable(pOK, "ImageViewFinishNow", nStatus == 1);
    UIHelper::setVisable(pOK, "ImageViewFinish", nStatus == 2);
    UIHelper::setImageViewTexturePlist(pMain, "ImageViewOK", nStatus == 2 ? "res/NewUiFrame/btn1.png" : "res/NewUiFrame/btn2.png");

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pMain, "ListViewGetRes"));
    CHECK(pList);
    if (nStatus == 0) {
        pList->removeAllItems();
        playSmeltAnimation();
        return;
    }
    const int64_t i64Left = pSmelt->getSmeltLeftSecond();
    UIHelper::setStringTextBMFont(pMain, "LayoutLeftTime", "TextBMFontLeftTime",
                                  numberText("%02d:%02d:%02d", static_cast<int>(i64Left / 3600),
                                             static_cast<int>(i64Left / 60 % 60), static_cast<int>(i64Left % 60)));

    const int nTemp = static_cast<int>(pSmelt->getSmeltTemp());
    std::vector<int> vecType;
    CHECK(pSmelt->calcSmeltResultType(nTemp, vecType));
    // A fold over the types: the list is built again only when the recipe's results change.
    int64_t i64Want = 0, i64Shown = 0;
    for (int nType : vecType) i64Want = i64Want + i64Want * 1000 + nType;
    for (ui::Widget* pItem : pList->getItems()) i64Shown = i64Shown + i64Shown * 1000 + pItem->getTag();
    if (i64Want != i64Shown) CHECK(fillResultList(pList, nTemp));
    playSmeltAnimation();
}

void LayerSmeltView::playSmeltAnimation() {
    CHECK(m_pSpineSmelt);
    const int nStatus = SmeltMgr::getInstance()->getSmeltStatus();
    const SPINE_ANIMATION eNow = m_pSpineSmelt->getAnimation();
    const bool bMatch = (nStatus == 0 && eNow == SPINE_ANIMATION_IDLE) ||
                        (nStatus == 1 && (eNow == SPINE_ANIMATION_IDLE || eNow == SPINE_ANIMATION_ATTACK1)) ||
                        (nStatus == 2 && eNow == SPINE_ANIMATION_ATTACK2);
    if (m_bPlaying && bMatch) return;

    m_pSpineSmelt->setToSetupPose();
    m_pSpineSmelt->doAnimation(SPINE_ANIMATION_NONE, false, nullptr);
    m_bPlaying = true;
    SPINE_ANIMATION ePlay = SPINE_ANIMATION_IDLE;
    if (nStatus == 1) ePlay = RandGet(5, false) == 0 ? SPINE_ANIMATION_ATTACK1 : SPINE_ANIMATION_IDLE;
    if (nStatus == 2) ePlay = SPINE_ANIMATION_ATTACK2;
    m_pSpineSmelt->doAnimation(ePlay, false, [this](int, int) { m_bPlaying = false; });
}

void LayerSmeltView::clickMainOK(Ref*) {
    switch (SmeltMgr::getInstance()->getSmeltStatus()) {
        case 0:
            setShowType(SMELT_SHOW_TYPE_recipe);
            break;
        case 1:
            SceneMain::addToMainScene(CreateAutoreleased<LayerSmeltFinishNow>());
            break;
        case 2: {
            CMsgGameSmelt msg;
            CHECK(msg.CreateSmeltEnd());
            NetworkServe::getInstance()->sendMsg(msg);
            break;
        }
        default:
            break;
    }
}

// --- recipe tab ------------------------------------------------------------------------------

bool LayerSmeltView::initTabPeifang() {
    Node* pPeifang = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifang");
    CHECKF(pPeifang);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifangTemplate"));
    CHECKF(pTemplate);
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pPeifang, "ScrollViewChooseTemp"));
    CHECKF(pScroll);
    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_smelt_temp, vecKey));
    const float fWidth = pTemplate->getContentSize().width;
    const size_t n = vecKey.size();
    const Size inner(fWidth * static_cast<float>(n + 4), pScroll->getInnerContainerSize().height);
    pScroll->setInnerContainerSize(inner);
    pScroll->setScrollBarEnabled(false);
    const int64_t i64Level = MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    for (size_t i = 0; i < n + 4; ++i) {
        ui::Widget* pCard = pTemplate->clone();
        CHECKF(pCard);
        pCard->setCascadeOpacityEnabled(true);
        pCard->setPosition(Vec2(fWidth * (static_cast<float>(i) + 0.5f), inner.height / 2));
        if (i >= 2 && i < n + 2) {
            const int64_t i64Key = vecKey[i - 2];
            pCard->setTag(static_cast<int>(i64Key));
            UIHelper::setVisable(pCard, "ImageViewNew", false);
            UIHelper::setVisable(pCard, "ImageViewLock", i64Level < i64Key);
        } else {
            pCard->setTag(0);
            pCard->setOpacity(0);
        }
        pScroll->addChild(pCard);
    }
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewArrowLeft", [this](Ref* p) { clickChoosePrev(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewArrowRight", [this](Ref* p) { clickChooseNext(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pPeifang, "ImageViewOK", [this](Ref* p) { clickStartPeifang(p); }, true, PRESS_EFFECT_SHRINK));
    auto* pChooseOre = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pPeifang, "LayoutChooseOre"));
    CHECKF(pChooseOre);
    pChooseOre->setTouchEnabled(true);
    pChooseOre->addTouchEventListener([this](Ref* pSender, ui::Widget::TouchEventType eType) {
        onTouchChooseOre(pSender, static_cast<int>(eType));
    });
    auto* pResult = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pPeifang, "ListViewGetRes"));
    CHECKF(pResult);
    pResult->setScrollBarEnabled(false);
    chooseTemp(kFirstTemp);
    chooseOre(kFirstOre);
    return true;
}

void LayerSmeltView::updateTabPeifang() {
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifangTemplate"));
    CHECK(pTemplate);
    const float fWidth = pTemplate->getContentSize().width;
    CHECK(fWidth > 1);
    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewChooseTemp"));
    CHECK(pScroll);
    const int64_t i64Level = MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    const unsigned unNew = SmeltMgr::getInstance()->getSmeltNewTemp();
    const float fX0 = pScroll->getInnerContainer()->getPositionX();
    Node* pBest = nullptr;
    float fBest = -1;
    // A copy: the z order below reorders the children.
    const std::vector<Node*> vecCard = pScroll->getInnerContainer()->getChildren();
    for (Node* pCard : vecCard) {
        const float h = (pCard->getPositionX() + fX0) / fWidth;
        float fScale = 0.49f, fGrey = 0.29f;
        if (h >= 0 && h < 2.5f) {
            fScale = 0.5f + 0.2f * h;
            fGrey = 0.3f + 0.28f * h;
        } else if (h >= 2.5f && h < 5) {
            fScale = 1.5f - 0.2f * h;
            fGrey = 1.7f - 0.28f * h;
        }
        pCard->setScale(fScale);
        const auto c = static_cast<uint8_t>(std::max(0.0f, std::min(1.0f, fGrey)) * 255);
        for (Node* pChild : pCard->getChildren()) pChild->setColor(Color3B(c, c, c));
        pCard->setLocalZOrder(static_cast<int>(fScale * 100));
        const int nTag = pCard->getTag();
        UIHelper::setImageViewShaderEffect(pCard, "ImageViewBg",
                                           i64Level < nTag ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
        UIHelper::setVisable(pCard, "ImageViewLock", i64Level < nTag);
        UIHelper::setVisable(pCard, "ImageViewNew", unNew > 0 && static_cast<unsigned>(nTag) == unNew);
        if (fScale > fBest) {
            fBest = fScale;
            pBest = pCard;
        }
    }
    if (pBest) chooseTemp(static_cast<unsigned>(pBest->getTag()));
}

void LayerSmeltView::chooseTemp(unsigned unTemp) {
    CHECK(unTemp != 0);
    if (static_cast<int>(unTemp) == m_nChooseTemp) return;
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_temp, static_cast<int>(unTemp)));
    m_nChooseTemp = static_cast<int>(unTemp);
    refreshPeifangResult();
}

void LayerSmeltView::chooseOre(unsigned unOre) {
    CHECK(unOre != 0);
    if (static_cast<int>(unOre) == m_nChooseOre) return;
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_ore, static_cast<int>(unOre)));
    const int nOld = m_nChooseOre;
    m_nChooseOre = static_cast<int>(unOre);
    Node* pChooseOre = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutChooseOre");
    auto* pOre = pChooseOre ? dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pChooseOre, "ImageViewOre")) : nullptr;
    if (pOre) {
        // The old icon slides away to the side the amount went, the new one grows in.
        if (ui::Widget* pGone = pOre->clone()) {
            pGone->setLocalZOrder(1);
            pGone->setCascadeOpacityEnabled(true);
            pChooseOre->addChild(pGone);
            const float fDx = static_cast<int>(unOre) < nOld ? 100.0f : -100.0f;
            pGone->runAction(Sequence::create(Spawn::create(MoveBy::create(0.13f, Vec2(fDx, 0)), FadeOut::create(0.13f)),
                                              RemoveSelf::create()));
        }
        pOre->setCascadeOpacityEnabled(true);
        pOre->setOpacity(0);
        pOre->setScale(0.01f);
        pOre->runAction(Spawn::create(FadeIn::create(0.13f), ScaleTo::create(0.13f, 1.0f)));
    }
    refreshPeifangResult();
}

void LayerSmeltView::stepOre(bool bNext) {
    std::vector<int64_t> vecKey;
    CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_smelt_ore, vecKey));
    CHECK(vecKey.size() >= 2);
    auto it = std::find(vecKey.begin(), vecKey.end(), static_cast<int64_t>(m_nChooseOre));
    if (it == vecKey.end()) return;
    if (bNext && it + 1 != vecKey.end()) chooseOre(static_cast<unsigned>(*(it + 1)));
    if (!bNext && it != vecKey.begin()) chooseOre(static_cast<unsigned>(*(it - 1)));
}

void LayerSmeltView::clickChoosePrev(Ref*) { stepOre(false); }

void LayerSmeltView::clickChooseNext(Ref*) { stepOre(true); }

void LayerSmeltView::onTouchChooseOre(Ref* pSender, int eType) {
    auto* pWidget = dynamic_cast<ui::Widget*>(pSender);
    CHECK(pWidget);
    const auto eTouch = static_cast<ui::Widget::TouchEventType>(eType);
    if (eTouch != ui::Widget::TouchEventType::ENDED && eTouch != ui::Widget::TouchEventType::CANCELED) return;
    const float fDx = pWidget->getTouchEndPosition().x - pWidget->getTouchBeganPosition().x;
    if (std::fabs(fDx) < kOreSwipe) return;
    if (fDx < 0)
        clickChooseNext(pSender);
    else
        clickChoosePrev(pSender);
}

void LayerSmeltView::refreshPeifangResult() {
    Node* pPeifang = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPeifang");
    CHECK(pPeifang);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    if (m_nChooseTemp > 0)
        UIHelper::setStringText(pPeifang, "TextPeifangName", pTables->GetStrSingle(CONST_TABLE_TYPE_smelt_temp, m_nChooseTemp, 1));
    fillResultList(UIHelper::seekNodeByName(pPeifang, "ListViewGetRes"), m_nChooseTemp);

    const int64_t i64Need = pSmelt->calcSmeltNeedTime(m_nChooseTemp, m_nChooseOre);
    UIHelper::setDataTextBMFont(pPeifang, "TextBMFontNeedHour", i64Need / 3600);
    UIHelper::setDataTextBMFont(pPeifang, "TextBMFontNeedMinute", i64Need / 60 % 60);

    const bool bSoldiers = pSmelt->getSoldierCount() > 0;
    const int64_t i64OreNeed = bSoldiers ? static_cast<int64_t>(m_nChooseOre) * 2 : m_nChooseOre;
    const int64_t i64Held = wholeOre();
    Node* pChooseOre = UIHelper::seekNodeByName(pPeifang, "LayoutChooseOre");
    CHECK(pChooseOre);
    UIHelper::setStringTextBMFont(pChooseOre, "TextBMFontNeedOre", numberText(bSoldiers ? "%dx2" : "%d", m_nChooseOre));
    UIHelper::setColor(pChooseOre, "TextBMFontNeedOre", i64OreNeed > i64Held ? kRed : kGreen);
    const bool bGrey = m_nChooseOre > i64Held || m_nChooseTemp > MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel);
    UIHelper::setImageViewShaderEffect(pPeifang, "ImageViewOK", bGrey ? MY_SHADER_EFFECT_BLACK_AND_WHITE : MY_SHADER_EFFECT_NONE);
}

void LayerSmeltView::clickStartPeifang(Ref*) {
    CHECK(m_nChooseTemp > 0 && m_nChooseOre > 0);
    const int64_t i64Need = SmeltMgr::getInstance()->getSoldierCount() > 0 ? static_cast<int64_t>(m_nChooseOre) * 2 : m_nChooseOre;
    if (!MoneyMgr::getInstance()->isEnough(kMoneyOre, i64Need, true)) return;
    if (MoneyMgr::getInstance()->getMoney(kMoneyRecipeLevel) < m_nChooseTemp) {
        AddHint(ReadConfigText(kTextRecipeLocked), nullptr, false);
        return;
    }
    if (SmeltMgr::getInstance()->getSoldierCount() > 0) {
        SceneMain::addToMainScene(LayerSmeltDoubleOre::createWithOreCount(m_nChooseTemp, m_nChooseOre));
        return;
    }
    CMsgGameSmelt msg;
    CHECK(msg.CreateSmeltBegin(m_nChooseTemp, m_nChooseOre));
    NetworkServe::getInstance()->sendMsg(msg);
}

void LayerSmeltView::removeFromParent() { removeFromParentAndCleanup(true); }
