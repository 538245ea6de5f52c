/*
 * Keeps three kinds of server posts in queues ordered newest first and tells the open screens
 * about changes. The three managers share the same helpers for adding a record and for reading one
 * by index. For comments and feedback, listed records are stored silently and the end call shows
 * them together, while a single new record goes straight to the open screen. A comment list must
 * be started with resetData, since the target set there is passed along with the later screen
 * updates. The board and reply queues only store; they notify no screen.
 */
#include "Mgr/CommentMgr.h"

#include <algorithm>

#include "Global/Check.h"
#include "Mgr/ListBound.h"
#include "Mgr/LogicDataMgr.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerStrategy.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"

namespace {
CommentMgr* g_pCommentMgr = nullptr;
BbsMgr* g_pBbsMgr = nullptr;
TicklingMgr* g_pTicklingMgr = nullptr;

constexpr LOGIC_DATA kLogicGmLevel = 103;

// These empty records live as long as the program, so a failed lookup can return a reference to
// one of them without it dangling.
const COMMENT_INFO kNoComment = {};
const BBS_INFO kNoBbs = {};
const BBS_REPLY_INFO kNoReply = {};
const TICKLING_INFO kNoTickling = {};

// The indexed record of a queue, or the empty one (logged as the failed index check).
template <class T>
const T& indexed(const std::deque<T>& deq, int nIndex, const T& empty, const char* pszCheck) {
    // The reference points into the queue, so it must not be kept past a clear, an erase or a trim
    // that removes the record.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < deq.size()) return deq[static_cast<size_t>(nIndex)];
    // A null check text makes a failed index silent, as the message board lookups want it.
    if (pszCheck) GAME_CHECK_LINE("IF_NOT", pszCheck);
    return empty;
}
// Adds a record: a new one in front, a listed one after those before it (lists come newest
// first), so the oldest stand at the back and go first past the list's bound.
template <class T>
void pushRecord(std::deque<T>& deq, const T& info, bool bFront, const char* pszList) {
    // Records listed as 9, 8, 7 are appended and keep that order. A new record 10 then goes in
    // front, giving 10, 9, 8, 7, and a full queue drops 7 first.
    if (bFront)
        deq.push_front(info);
    else
        deq.push_back(info);
    list_bound::trimOldest(deq, list_bound::defaultRows(), pszList, list_bound::E_OLDEST::BACK);
}
LayerStrategy* openStrategy() { return SceneMain::findOpenLayer<LayerStrategy>("LayerStrategy"); }
LayerTicklingList* openTicklingList() { return SceneMain::findOpenLayer<LayerTicklingList>("LayerTicklingList"); }
}  // namespace

// --- CommentMgr ---

CommentMgr* CommentMgr::getInstance() {
    if (!g_pCommentMgr) g_pCommentMgr = new CommentMgr();
    return g_pCommentMgr;
}

void CommentMgr::destroyInstance() { engine::safeRelease(g_pCommentMgr); }

CommentMgr::~CommentMgr() = default;

void CommentMgr::resetData(uint32_t idCommentType) {
    // A target of 0 is refused before anything is emptied, so the former list and its target stay
    // together.
    CHECK(idCommentType);
    m_deqComment.clear();
    m_idCommentType = idCommentType;
}

void CommentMgr::addData(const COMMENT_INFO& info, bool bNew) {
    pushRecord(m_deqComment, info, bNew, "comments");
    // Listed records wait for endData, which draws the whole list once instead of once for each
    // record.
    if (!bNew) return;
    if (LayerStrategy* pLayer = openStrategy()) pLayer->updateStrategyNew(m_idCommentType, info);
}

void CommentMgr::endData() {
    // A target of 0 means no list was started, so there is nothing to show.
    CHECK(m_idCommentType);
    LayerStrategy* pLayer = openStrategy();
    if (!pLayer) {
        SceneMain* pScene = SceneMain::getRegistered();
        CHECK(pScene);
        pLayer = LayerStrategy::create();
        CHECK(pLayer);
        pScene->addChild(pLayer);
    }
    pLayer->updateStrategy(m_idCommentType);
}

const COMMENT_INFO& CommentMgr::queryInfo(int nIndex) const {
    return indexed(m_deqComment, nIndex, kNoComment, "nIndex >= 0 && nIndex < m_deqComment.size()");
}

void CommentMgr::changeGood(int64_t idComment, bool bGood) {
    CHECK(idComment);
    auto iter = std::find_if(m_deqComment.begin(), m_deqComment.end(),
                             [idComment](const COMMENT_INFO& info) { return info.idComment == idComment; });
    // A comment not in the queue changes nothing, and the screen is not told either.
    if (iter == m_deqComment.end()) return;
    iter->nGoodCount += bGood ? 1 : -1;  // not clamped: the server's count decides
    iter->nGoodFlag = bGood ? 1 : 0;
    if (LayerStrategy* pLayer = openStrategy()) pLayer->updateStrategyGood(m_idCommentType, *iter);
}

void CommentMgr::delComment(int64_t idComment) {
    CHECK(idComment);
    auto iter = std::find_if(m_deqComment.begin(), m_deqComment.end(),
                             [idComment](const COMMENT_INFO& info) { return info.idComment == idComment; });
    if (iter != m_deqComment.end()) m_deqComment.erase(iter);
    // The screen is told even when the queue does not hold the comment, which may have been
    // trimmed off the back.
    if (LayerStrategy* pLayer = openStrategy()) pLayer->delStrategyById(m_idCommentType, idComment);
}

void CommentMgr::updateCommentCount(uint32_t idCommentType, int nCount) {
    CHECK(idCommentType && nCount >= 0);
    // The target's range picks the screen: 12345 lies in 10000..99999 and goes to the dungeon
    // view, while 100000 goes to the card page. If that screen is closed the count is dropped, as
    // it is not stored here.
    if (isInstanceTarget(idCommentType)) {
        if (auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView"))
            pView->updateStategyCount(idCommentType, nCount);
        return;
    }
    // A card type's count goes to the open card detail page.
    if (auto* pBook = SceneMain::findOpenLayer<LayerPokerBook>("LayerPokerBook"))
        pBook->refreshStrategyCount(idCommentType, nCount);
}

// --- BbsMgr ---

BbsMgr* BbsMgr::getInstance() {
    if (!g_pBbsMgr) g_pBbsMgr = new BbsMgr();
    return g_pBbsMgr;
}

void BbsMgr::destroyInstance() { engine::safeRelease(g_pBbsMgr); }

BbsMgr::~BbsMgr() = default;

void BbsMgr::addBBS(const BBS_INFO& info, bool bFront) { pushRecord(m_deqBbs, info, bFront, "strategy posts"); }

void BbsMgr::clearReply(int64_t idPost) {
    // The queue holds the replies of one post at a time, so the old ones go before the post id
    // changes.
    m_deqReply.clear();
    m_idPost = idPost;
}

void BbsMgr::addReply(const BBS_REPLY_INFO& info, bool bFront) { pushRecord(m_deqReply, info, bFront, "strategy replies"); }

const BBS_INFO& BbsMgr::getBbsInfo(int nIndex) const { return indexed(m_deqBbs, nIndex, kNoBbs, nullptr); }

const BBS_REPLY_INFO& BbsMgr::getReplyInfo(int nIndex) const {
    return indexed(m_deqReply, nIndex, kNoReply, nullptr);
}

// --- TicklingMgr ---

TicklingMgr* TicklingMgr::getInstance() {
    if (!g_pTicklingMgr) g_pTicklingMgr = new TicklingMgr();
    return g_pTicklingMgr;
}

void TicklingMgr::destroyInstance() { engine::safeRelease(g_pTicklingMgr); }

TicklingMgr::~TicklingMgr() = default;

void TicklingMgr::addData(const TICKLING_INFO& info, bool bNew) {
    pushRecord(m_deqTickling, info, bNew, "feedback questions");
    if (!bNew) return;
    if (LayerTicklingList* pLayer = openTicklingList()) pLayer->newTicking(info);
}

void TicklingMgr::endData() {
    const int64_t i64GmLevel = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicGmLevel);
    // Other accounts keep the records added so far but get no list opened.
    if (i64GmLevel != 1 && i64GmLevel != 2) return;
    // One list however often it was asked for: an open one shows the new answer.
    LayerTicklingList* pOpen = openTicklingList();
    // A list that is already closing is not reused, since the answer would vanish with it; a new
    // one is created below instead.
    if (pOpen && !pOpen->isClosing()) {
        pOpen->loadTicklingList();
        return;
    }
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    LayerTicklingList* layerTicklingList = LayerTicklingList::create();
    CHECK(layerTicklingList);
    pScene->addChild(layerTicklingList);
}

bool TicklingMgr::replace(const TICKLING_INFO& info) {
    for (TICKLING_INFO& stored : m_deqTickling) {
        if (stored.idTickling != info.idTickling) continue;
        // The record is overwritten in place, so the question keeps its position in the queue.
        stored = info;
        return true;
    }
    return false;
}

void TicklingMgr::ask(const TICKLING_INFO& info) {
    CHECK(info.idTickling);
    // The result is ignored on purpose of flow: an unknown question is not added, but an open list
    // still receives the answer.
    replace(info);
    if (LayerTicklingList* pLayer = openTicklingList()) pLayer->askTicking(info);
}

void TicklingMgr::view(const TICKLING_INFO& info) {
    CHECK(info.idTickling);
    replace(info);
    if (LayerTicklingList* pLayer = openTicklingList()) pLayer->viewTicking(info);
    // Must follow the replacement above, because getTicklingGreenTips reads the view flags of the
    // stored questions.
    if (LayerSetup* pSetup = SceneMain::findOpenLayer<LayerSetup>("LayerSetup")) pSetup->checkTicklingTips();
}

const TICKLING_INFO& TicklingMgr::queryInfo(int nIndex) const {
    return indexed(m_deqTickling, nIndex, kNoTickling, "nIndex >= 0 && nIndex < m_deqTickling.size()");
}

bool TicklingMgr::queryInfoById(int64_t idTickling, TICKLING_INFO& out) const {
    for (const TICKLING_INFO& stored : m_deqTickling) {
        if (stored.idTickling != idTickling) continue;
        // Written only on a match; when the id is unknown the caller's record stays as it was.
        out = stored;
        return true;
    }
    return false;
}

bool TicklingMgr::getTicklingGreenTips() const {
    // Both parts matter: an unanswered question also has a view flag of 0 and must not light the
    // dot. An empty queue gives false.
    return std::any_of(m_deqTickling.begin(), m_deqTickling.end(),
                       [](const TICKLING_INFO& info) { return info.i64AskerID > 0 && info.nViewFlag == 0; });
}
