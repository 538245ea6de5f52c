/*
 * Reveals awarded cards one after another from a queue. initWithVecPokerID fills the queue and
 * starts the chain; each playNextPoker takes one entry, animates it and arranges the next call,
 * either after a delay or when the opened card page exits. The visibility of "TextExit" doubles as
 * the finished flag: it is shown when the queue runs dry, and clickLayerTouch does nothing before
 * that.
 */
#include "SceneMain/Poker/LayerPokerAward.h"

#include <memory>
#include <new>
#include <set>

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "actions/Actions.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kAudioReveal = 1014;
const char* const kNextAfterPageKey = "LayerPokerAward next after page";
}  // namespace

LayerPokerAward* LayerPokerAward::createWithVecPokerID(const std::vector<int64_t>& vecPokerID) {
    LayerPokerAward* pLayer = new (std::nothrow) LayerPokerAward();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithVecPokerID(vecPokerID));
}

bool LayerPokerAward::initWithVecPokerID(const std::vector<int64_t>& vecPokerID) {
    CHECKF(vecPokerID.size() > 0 && vecPokerID.size() <= MAX_AWARD_POKER_COUNT);
    CHECKF(Layer::init());
    setName("LayerPokerAward");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerPokerAward.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    initTouchPriority("LayerPokerAward", this);
    setCloseOutsideListener();
    auto* pLayoutTouch = dynamic_cast<ui::Widget*>(getTouchNode());
    CHECKF(pLayoutTouch);
    pLayoutTouch->setTouchEnabled(true);
    pLayoutTouch->addClickEventListener([this](Ref*) { clickLayerTouch(); });

    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::set<uint32_t> setSeen;
    int k = 1;
    for (int64_t idPoker : vecPokerID) {
        CHECKF(idPoker);
        Poker* pPokerData = pPokerMgr->getPoker(idPoker);
        CHECKC(pPokerData);
        const auto idPokerType = static_cast<uint32_t>(pPokerData->GetMemoryDataAttr(POKER_ATTR_type));
        CHECKC(idPokerType);
        // Only the first card of an unknown type counts as new. With two cards of type 7 and no
        // book entry, the first gets true and the second false, because setSeen already holds 7.
        const bool bNew = !pPokerMgr->isHaveBook(idPokerType) && setSeen.count(idPokerType) == 0;
        // k grows only for queued cards, so skipped ones leave no empty place between the numbered
        // layouts.
        m_dequeAward.push_back({k, idPoker, idPokerType, bNew});
        ++k;
        setSeen.insert(idPokerType);
        if (bNew) pPokerMgr->awardNewBook(idPokerType);
    }
    // Every card skipped: nothing to reveal, so the award may be closed at once.
    const bool bNothing = m_dequeAward.empty();
    // bNothing has to be taken before this call, which pops the front: with a single card the
    // queue is empty afterwards although its reveal is still running.
    playNextPoker();
    if (!bNothing) UIHelper::setVisable(m_pCsbWidget, "TextExit", false);
    return true;
}

void LayerPokerAward::playNextPoker() {
    if (m_dequeAward.empty()) {
        Node* pTextExit = UIHelper::seekNodeByName(m_pCsbWidget, "TextExit");
        CHECK(pTextExit);
        pTextExit->setVisible(true);
        pTextExit->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f))));
        return;
    }
    // A copy, since pop_front destroys the element that front() refers to.
    const ST_POKER_AWARD_INFO info = m_dequeAward.front();
    m_dequeAward.pop_front();
    Node* pLayoutPoker = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutPoker" + std::to_string(info.nIndex));
    CHECK(pLayoutPoker);
    WidgetPokerType* pTile = WidgetPokerType::createWithPokerTypeOnlyIcon(info.idPokerType, true);
    if (pTile) {
        const Size& size = pLayoutPoker->getContentSize();
        pTile->setPosition(Vec2(size.width / 2, size.height / 2));
        pTile->setTouchEnabled(false);
        pLayoutPoker->addChild(pTile);
    }
    // Starts at five times its size, drops to 0.75, overshoots to 1.25 and settles at 1, in 0.27
    // seconds altogether. The delay before the next step, 0.4, is longer, so the landing finishes
    // first.
    pLayoutPoker->setScale(5.0f);
    pLayoutPoker->runAction(Sequence::create(ScaleTo::create(0.2f, 0.75f), ScaleTo::create(0.05f, 1.25f),
                                             ScaleTo::create(0.02f, 1.0f)));
    Audio::getInstance()->play(static_cast<AUDIO_ID>(kAudioReveal), false);
    const bool bNew = info.bNew;
    const uint32_t idPokerType = info.idPokerType;
    runAction(Sequence::create(DelayTime::create(kRevealDelay), CallFunc::create([this, bNew, idPokerType]() {
                                   if (!bNew) {
                                       playNextPoker();
                                       return;
                                   }
                                   Node* pParent = getParent();
                                   LayerPokerBook* pPage =
                                       pParent ? LayerPokerBook::createWithPokerType(idPokerType, false) : nullptr;
                                   // Without its page the reveal goes straight on.
                                   if (!pPage) {
                                       playNextPoker();
                                       return;
                                   }
                                   // The reveal goes on when the page has gone.
                                   std::weak_ptr<int> pAlive = m_pAlive;
                                   pPage->setExitCallback([this, pAlive]() {
                                       if (pAlive.expired()) return;
                                       // Goes through the scheduler, so the next reveal does not
                                       // start inside the page's own exit callback.
                                       scheduleOnce([this](float) { playNextPoker(); }, 0, kNextAfterPageKey);
                                   });
                                   pParent->addChild(pPage);
                               })));
}

void LayerPokerAward::clickLayerTouch() {
    Node* pTextExit = UIHelper::seekNodeByName(m_pCsbWidget, "TextExit");
    CHECK(pTextExit);
    // m_bRemoving keeps a second tap from scheduling the removal again.
    if (!pTextExit->isVisible() || m_bRemoving) return;
    m_bRemoving = true;
    // Deferred because this runs inside the click callback of a child widget, which an immediate
    // removal could destroy while its callback is still executing.
    scheduleOnce([this](float) { removeFromParent(); }, 0, "LayerPokerAward::clickLayerTouch remove");
}

// Names Node's version directly, so an override in a class between the two is not run.
void LayerPokerAward::removeFromParent() { Node::removeFromParent(); }
