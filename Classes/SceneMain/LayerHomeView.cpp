/*
 * Keeps the home screen's figures current and turns leader taps and typed console lines into
 * actions. init loads the layout, hooks the leader's click and, for one GM level, adds an edit box
 * that reports back to this layer. From then on update calls refresh every frame, and two stamps
 * shared by all instances hold back the real work. A console line enters at editBoxReturn and goes
 * either to the server as debug text or to processClientGmCmd, which picks a branch by the first
 * word and the number of words.
 */
#include "SceneMain/LayerHomeView.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/SpriteFrameAnimate.h"
#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Comment/MsgGameBbs.h"
#include "Network/Comment/MsgGameBbsReply.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/Friend/MsgGameBarrage.h"
#include "Network/Friend/MsgGameGift.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneBattle/NodeBattleShowHp.h"
#include "SceneMain/Mail/LayerMailComment.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "config/DeploySettings.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr int kLogicGmLevel = 103;
constexpr int kLogicLeaderLook = 107;
constexpr int kLogicFightPercent = 14;
constexpr int kUserAttrScore = 0;
constexpr int kFirstTapText = 531;
constexpr int kFlavourTaps = 5;
constexpr int kScriptResetGuide = 54;
constexpr USER_MONEY_TYPE kMoneyBossBonus = 136;
constexpr int64_t kBossBonusGrant = 10000000000LL;
// One less than the grant, so a single grant on an empty balance already exceeds it and the next
// use of the code word takes the money back.
constexpr int64_t kBossBonusCap = 9999999999LL;
constexpr int kMaxWords = 100;
constexpr float kLeaderTimeScale = 0.5f;
constexpr int kBarrageTextSize = 128;
const char* const kConsoleFrame = "res/NewUiFrame/frame7.png";

// Ignores upper and lower case, so "Guide" and "guide" are the same command.
bool sameWord(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

void sendDebugLine(const std::string& strLine) {
    CMsgGameDebug msg;
    IF_OK(msg.CreateString(strLine.c_str())) NetworkServe::getInstance()->sendMsg(msg);
}

// The board commands: "*" replies to a post, "+" posts, "L" lists the board, "R" lists a post's
// replies; the word after them is the text or the post.
void sendBbsCommand(char cWhat, const std::string& strWord) {
    if (cWhat == '*' || cWhat == 'R' || cWhat == 'r') {
        CMsgGameBbsReply msg;
        const int64_t i64Post = atoi(strWord.c_str());
        if (cWhat == '*') {
            // Zeroed first so that fields not set here go out as 0. SafeCopy is given the field's
            // size, which bounds a long text.
            BBS_REPLY_INFO stReply = {};
            SafeCopy(stReply.szText, strWord.c_str(), sizeof(stReply.szText));
            IF_OK(msg.CreateBbsReplyBase(MSG_BBS_REPLY_ACTION_REPLY, i64Post) && msg.AppendBbsReplyInfo(stReply))
            NetworkServe::getInstance()->sendMsg(msg);
        } else {
            IF_OK(msg.CreateBbsReplyBase(MSG_BBS_REPLY_ACTION_LIST, i64Post)) NetworkServe::getInstance()->sendMsg(msg);
        }
    } else if (cWhat == '+' || cWhat == 'L' || cWhat == 'l') {
        CMsgGameBbs msg;
        if (cWhat == '+') {
            BBS_INFO stPost = {};
            SafeCopy(stPost.szText, strWord.c_str(), sizeof(stPost.szText));
            IF_OK(msg.CreateBbsBase(MSG_BBS_ACTION_POST) && msg.AppendBbsInfo(stPost))
            NetworkServe::getInstance()->sendMsg(msg);
        } else {
            IF_OK(msg.CreateBbsBase(MSG_BBS_ACTION_LIST)) NetworkServe::getInstance()->sendMsg(msg);
        }
    }
}

// Flips a 0/1 saved setting and shows "<name> open!" or "<name> close!".
bool toggleSetting(SAVE_DATA eData, const char* pszName) {
    const bool bOn = GetSaveData(eData) == 0;
    SetSaveData(eData, bOn ? 1 : 0);
    AddHint(std::string(pszName) + (bOn ? " open!" : " close!"), nullptr, false);
    return bOn;
}
}  // namespace

// Starting at 0 lets the first refresh through, since the present UTC time is far beyond it.
int64_t LayerHomeView::s_i64LastRefreshSecond = 0;
int64_t LayerHomeView::s_i64LastHiddenRefreshMs = 0;

LayerHomeView* LayerHomeView::create() { return CreateAutoreleased<LayerHomeView>(); }

// Returns false when a part the view depends on is missing. The layout is loaded first because the
// leader's node is looked up in it.
bool LayerHomeView::init() {
    CHECKF(Layer::init());
    setName("LayerHomeView");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerHomeView.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    if (initTouchPriority("LayerHomeView", this)) {
        // Touches pass on to the widgets and views below.
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        // Swallowing would need a claimed touch, and the callback below claims none, so this
        // listener holds nothing back.
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [](Touch*, Event*) { return false; };
        setTouchListener(pListener);
    }

    // Only this exact level gets the console; other values skip the whole block, and the rest of
    // the view does not depend on it.
    if (LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicGmLevel) == 2) {
        ui::EditBox* editSprite = ui::EditBox::create(Size(800, 60), kConsoleFrame);
        CHECKF(editSprite);
        editSprite->setName("DebugEditBox");
        editSprite->setText("DebugCommand");
        editSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        editSprite->setPosition(Vec2(432, 1459.2f));
        editSprite->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
        editSprite->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
        editSprite->setFont("Helvetica", 48);
        editSprite->setPlaceholderFont("Helvetica", 48);
        // Makes this layer receive the edit box callbacks, of which only editBoxReturn does
        // anything.
        editSprite->setDelegate(this);
        // The high z-order keeps the field above the layout, which was added with the default
        // order.
        addChild(editSprite, 100);
    }

    ui::Widget* pLayoutSpine = UIHelper::seekWidgetByName(m_pCsbWidget, "LayoutSpine");
    CHECKF(pLayoutSpine);
    // A layout does not react to touches by itself, so the click listener needs this switch.
    pLayoutSpine->setTouchEnabled(true);
    pLayoutSpine->addClickEventListener([this](Ref*) { clickLeader(); });

    scheduleUpdate();
    return true;
}

void LayerHomeView::update(float) { refresh(); }

// Runs every frame but returns early unless a new second has begun. Because the stamps are static,
// a view created within a second that another one has already served waits for the next second.
void LayerHomeView::refresh() {
    if (!isVisible()) {
        const int64_t i64NowMs = GetUtcMillisecond();
        // While hidden, a pass needs 3000 ms since the last hidden one: with the stamp at 10000,
        // 12999 returns and 13000 goes on. The check by seconds below still applies.
        if (i64NowMs <= s_i64LastHiddenRefreshMs + 2999) return;
        s_i64LastHiddenRefreshMs = i64NowMs;
    }
    const int64_t i64NowSecond = GetUtcMillisecond() / 1000;
    // Compares whole seconds, not elapsed time: after a pass at 5.9 s the next may come at 6.0 s,
    // while 5.2 s and 5.8 s share one pass.
    if (i64NowSecond < s_i64LastRefreshSecond + 1) return;
    s_i64LastRefreshSecond = i64NowSecond;

    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const uint32_t unLook = static_cast<uint32_t>(pLogic->GetMemoryDataAttr(kLogicLeaderLook));
    // The figure is rebuilt only on a change, as a new model each second would restart its
    // animation. The member starts at 0, so a look of 0 builds nothing.
    if (unLook != m_unLeaderLook) {
        // Stored first: a look whose model fails is not tried again until the look changes.
        m_unLeaderLook = unLook;
        Node* pLayoutSpine = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpine");
        if (!pLayoutSpine) {
            GAME_CHECK_LINE("CHECK", "pLayoutSpine");
        } else {
            // The old figure goes before the new one is made; if that fails, the place stays empty
            // rather than showing the former leader.
            pLayoutSpine->removeChildByName("TeamLeader");
            SpineModel* pSpineModel = SpineModel::createWithSpineType(unLook, false, false);
            if (!pSpineModel) {
                GAME_CHECK_LINE("CHECK", "pSpineModel");
            } else {
                const Size& size = pLayoutSpine->getContentSize();
                pSpineModel->setPosition(Vec2(size.width / 2, size.height / 2));
                pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
                pSpineModel->setTimeScale(kLeaderTimeScale);
                // The name is what the next change of look uses to find and remove this figure.
                pSpineModel->setName("TeamLeader");
                pLayoutSpine->addChild(pSpineModel);
            }
        }
    }

    UIHelper::setStringText(m_pCsbWidget, "TextNowFightScore",
                            MoneyMgr::getDivisionForamt(UserAttrMgr::getInstance()->getAttr(kUserAttrScore)));
    UIHelper::setStringText(m_pCsbWidget, "TextNowFightName", PokerMgr::getInstance()->getFightGroupName());
    int64_t i64Percent = pLogic->GetMemoryDataAttr(kLogicFightPercent);
    // Limits the value to 0 through 10000, the hundredths of a percent the text below expects:
    // 1234 gives "12.34%", 10000 gives "100.00%" and -5 gives "0.00%".
    i64Percent = i64Percent < 0 ? 0 : (i64Percent > 10000 ? 10000 : i64Percent);
    char szPercent[32];
    snprintf(szPercent, sizeof(szPercent), "%3.2f%%", static_cast<double>(i64Percent) / 100);
    UIHelper::setStringText(m_pCsbWidget, "TextNowFightPercent", szPercent);
    UIHelper::setStringText(m_pCsbWidget, "TextName", pLogic->GetMemoryStringAttr(LOGIC_STRING_UserName));
}

// Has two phases. Until five lines have been shown, a tap may show the next one; after that each
// tap opens a randomly chosen letter over the main scene.
void LayerHomeView::clickLeader() {
    if (m_nTapCount < kFlavourTaps) {
        // Only a draw of 0 shows a line, so some taps pass without effect. The debuginfo setting
        // skips the draw and makes every tap show one.
        if (GetSaveData(SAVE_DATA_debuginfo) || RandGet(3, false) == 0) {
            // The count is also the offset of the text: counts 0 to 4 show texts 531 to 535. It
            // rises only when a line was shown, so none is left out.
            AddConfigTextHint(kFirstTapText + m_nTapCount);
            ++m_nTapCount;
        }
        return;
    }
    ++m_nTapCount;
    std::vector<int64_t> vecKey;
    const bool bListed = ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_mail_tips, vecKey);
    // An empty list has to stop here, because the random index below needs at least one key.
    if (!bListed || vecKey.empty()) {
        GAME_CHECK_LINE("CHECK", "ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_mail_tips, vecKey)");
        return;
    }
    // The draw is an index into the listed keys, not a key itself, so the table's ids may have
    // gaps.
    const int64_t i64Key = vecKey[static_cast<size_t>(RandGet(static_cast<int>(vecKey.size()), false))];
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    CHECK(pSceneMain);
    LayerMailComment* pLetter = LayerMailComment::createWithId(static_cast<unsigned>(i64Key));
    CHECK(pLetter);
    pSceneMain->addChild(pLetter);
}

void LayerHomeView::editBoxEditingDidBegin(ui::EditBox*) {}

void LayerHomeView::editBoxEditingDidEnd(ui::EditBox*) {}

void LayerHomeView::editBoxTextChanged(ui::EditBox*, const std::string&) {}

// Splits console lines by their first character. "!guide 1001" loses its mark and runs here as
// "guide 1001"; a line without the mark, an empty one included, is passed to sendDebugLine.
void LayerHomeView::editBoxReturn(ui::EditBox* editBox) {
    CHECK(editBox);
    const std::string strText = editBox->getText();
    if (!strText.empty() && strText[0] == '!') {
        processClientGmCmd(strText.substr(1));
        return;
    }
    sendDebugLine(strText);
}

// The child must not be null; callers check before the call. The name lets the next run of the
// same command remove the previous child, so test figures do not pile up.
void LayerHomeView::addTestChild(Node* pChild, const std::string& strName) {
    pChild->setName(strName);
    pChild->setPosition(Vec2(540, 960));
    addChild(pChild);
}

// Words are separated by spaces, so a text argument can be one word only. A known command with the
// wrong number of words falls through its branch and does nothing, without a hint. A new command
// has to come before the code word branch at the end, which takes a single word.
void LayerHomeView::processClientGmCmd(const std::string& strCommand) {
    std::vector<std::string> vecWord;
    SpiltString(strCommand, " ", vecWord, kMaxWords);
    // Enforces the limit here as well, whatever number of words the split delivers.
    if (vecWord.size() > static_cast<size_t>(kMaxWords)) vecWord.resize(kMaxWords);
    if (vecWord.empty()) return;
    const std::string& strCmd = vecWord[0];
    const size_t nWords = vecWord.size();

    // Three words are required even where the last is not used: listing the board needs a filler,
    // as in "bbs L 0".
    if (sameWord(strCmd, "bbs") && nWords == 3) {
        sendBbsCommand(vecWord[1].empty() ? '\0' : vecWord[1][0], vecWord[2]);
    } else if (sameWord(strCmd, "gift") && nWords == 3) {
        // An empty word becomes '\0', which matches neither letter. The list form ignores the
        // third word but still needs it to get here.
        const char cWhat = vecWord[1].empty() ? '\0' : vecWord[1][0];
        CMsgGameGift msg;
        if (cWhat == 'G' || cWhat == 'g') {
            GIFT_INFO stGift = {};
            stGift.idGift = atoi(vecWord[2].c_str());
            IF_OK(msg.CreateGiftBase(MSG_GIFT_ACTION_getgift) && msg.AppendGiftInfo(stGift))
            NetworkServe::getInstance()->sendMsg(msg);
        } else if (cWhat == 'L' || cWhat == 'l') {
            IF_OK(msg.CreateGiftBase(MSG_GIFT_ACTION_list)) NetworkServe::getInstance()->sendMsg(msg);
        }
    } else if (sameWord(strCmd, "guide") && nWords == 2) {
        GuideMgr::getInstance()->addGuide(static_cast<unsigned>(atoi(vecWord[1].c_str())));
    } else if (sameWord(strCmd, "resetguide") && nWords == 2) {
        const uint32_t idGuide = static_cast<uint32_t>(atoi(vecWord[1].c_str()));
        GuideMgr* pGuide = GuideMgr::getInstance();
        CMsgGameSmallAction msg;
        // Looks up the guide's mask and bit locally and passes them to the server's script;
        // nothing is changed on the client at this point.
        IF_OK(msg.createRunServerLua(kScriptResetGuide, static_cast<int>(pGuide->getGuideData(idGuide, GUIDE_DATA_set_mask)),
                                     static_cast<int>(pGuide->getGuideData(idGuide, GUIDE_DATA_set_bit)), 0, 0, 0))
        NetworkServe::getInstance()->sendMsg(msg);
    } else if (sameWord(strCmd, "reconnect") && nWords == 1) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(2, 1);
        LogicDataMgr::getInstance()->SetMemoryDataAttr(9, 9);
        // Calls the handler for a closed connection directly, after both values have been stored.
        NetworkServe::getInstance()->onClosed();
    } else if (sameWord(strCmd, "dm") && nWords == 3) {
        // A count of 0 or less, or a word that is not a number, sends nothing.
        const int nCount = atoi(vecWord[1].c_str());
        for (int i = 0; i < nCount; ++i) {
            ST_BARRAGE_INFO stInfo = {};
            SafeCopy(stInfo.szText, vecWord[2].c_str(), kBarrageTextSize);
            CMsgGameBarrage msg;
            // If one message cannot be built, the rest of the run is given up, as each would carry
            // the same text.
            if (!msg.CreateBaseMsg(EMBA_BARRAGE_NEW) || !msg.AppendInfo(stInfo)) break;
            NetworkServe::getInstance()->sendMsg(msg);
        }
    } else if (sameWord(strCmd, "fa") && nWords == 2) {
        removeChildByName("FrameAnimateTest");
        SpriteFrameAnimate* pAnimate = SpriteFrameAnimate::createWithId(atoi(vecWord[1].c_str()));
        if (!pAnimate) {
            AddHint("Frame Animate create failed!", nullptr, false);
            return;
        }
        pAnimate->playAnimate();
        addTestChild(pAnimate, "FrameAnimateTest");
    } else if (sameWord(strCmd, "spine") && nWords >= 2) {
        removeChildByName("SpineTest");
        const unsigned idType = static_cast<unsigned>(atoi(vecWord[1].c_str()));
        // The old figure is already gone here, so "spine 0" serves to clear the test figure.
        if (idType == 0) return;
        SpineModel* pSpine = SpineModel::createWithSpineType(idType);
        CHECK(pSpine);
        // The scale is in ten-thousandths and multiplies the model's own: "spine 12 5000" shows
        // type 12 at half size. Without exactly three words it stays at 10000, the normal size.
        const int nScale = nWords == 3 ? atoi(vecWord[2].c_str()) : 10000;
        pSpine->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pSpine->setScale(pSpine->getScale() * static_cast<float>(nScale) / 10000);
        addTestChild(pSpine, "SpineTest");
    } else if (sameWord(strCmd, "showhp") && nWords >= 2) {
        NodeBattleShowHp* pShowHp = NodeBattleShowHp::create();
        CHECK(pShowHp);
        // The magic type is optional and is 0 when left out. The second word is the number to
        // show.
        const unsigned idMagicType = nWords == 3 ? static_cast<unsigned>(atoi(vecWord[2].c_str())) : 0;
        CHECK(pShowHp->updateHpState(E_HP_STATE_TYPE_DAMAGE, idMagicType, atoi(vecWord[1].c_str()), nullptr));
        // The point is given in world coordinates and converted, so the number appears there even
        // if this layer is shifted. It gets no name, so several can be on screen together.
        pShowHp->setPosition(convertToNodeSpace(Vec2(540, 1000)));
        addChild(pShowHp);
    } else if (sameWord(strCmd, "fastbattle") && nWords == 1) {
        toggleSetting(SAVE_DATA_fast_battle, "fastbattle");
    } else if (sameWord(strCmd, "allopen") && nWords == 1) {
        // Kept as the id of the role that switched it on, so another account on this device
        // does not find its features open.
        const bool bOn = toggleSetting(SAVE_DATA_all_open, "allopen");
        // Replaces the 1 that toggleSetting has just stored. Switching off needs no such step,
        // because the toggle has already written 0.
        if (bOn) SetSaveData(SAVE_DATA_all_open, static_cast<int>(LogicDataMgr::getInstance()->GetMemoryDataAttr(101)));
        // Comes after the setting has its final value, so that the check sees the new state.
        GuideOpenMgr::getInstance()->checkAllOpen();
    } else if (sameWord(strCmd, "debuginfo") && nWords == 1) {
        toggleSetting(SAVE_DATA_debuginfo, "debuginfo");
    } else if (nWords == 1 && !DeploySettings::getInstance()->getGmCodeWord().empty() &&
               sameWord(strCmd, DeploySettings::getInstance()->getGmCodeWord().c_str())) {
        char szLine[64];
        // Works as a switch on the balance: at 0 the grant is added, giving 10000000000, which is
        // above the cap, so the next use subtracts it. The client only sends a debug line and does
        // not change the balance itself.
        if (MoneyMgr::getInstance()->getMoney(kMoneyBossBonus) > kBossBonusCap) {
            AddHint("I am not God!", nullptr, false);
            // The 136 is written out in both lines and has to stay equal to kMoneyBossBonus, whose
            // balance decides the direction.
            snprintf(szLine, sizeof(szLine), "money 136 - %lld", static_cast<long long>(kBossBonusGrant));
        } else {
            AddHint("I am GOD!", nullptr, false);
            snprintf(szLine, sizeof(szLine), "money 136 + %lld", static_cast<long long>(kBossBonusGrant));
        }
        sendDebugLine(szLine);
    }
}
