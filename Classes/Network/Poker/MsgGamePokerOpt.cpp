/*
 * Builds card operation requests and, when the answer comes back, tells the layer that is
 * concerned. A request starts with CreatePokerOpt, which resets the count of extra ids; AddExData
 * then appends ids and grows the packet. Process frees waiting pop-ups first, drops refusals, and
 * then acts by action on layers looked up by name in the main scene. The changed card data do not
 * pass through here, so most branches just play, redraw or finish something.
 */
#include "Network/Poker/MsgGamePokerOpt.h"

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Root.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Poker/LayerPokerDistractAbility.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerStrengthen.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"

static_assert(offsetof(CMsgGamePokerOpt::MSG_Info, i64Data) == 12, "5201 award name at 12");
static_assert(offsetof(CMsgGamePokerOpt::MSG_Info, nExCount) == 44, "5201 extra count at 44");
static_assert(offsetof(CMsgGamePokerOpt::MSG_Info, i64ExData) == 48, "5201 extras start at 48");
static_assert(sizeof(CMsgGamePokerOpt::MSG_Info) <= MAX_NETPACKSIZE, "5201 fits the buffer");
// With 119 extras the body is 48 + 8 * 119 = 1000 bytes; one more would make it 1008.
static_assert(CMsgGamePokerOpt::kMaxExData == 119, "5201 carries at most 119 extra ids");

namespace {
// 48 bytes up to the extras plus room for one id. A request without extras is sent at this size
// too, with a count of 0.
constexpr unsigned short kBodySize = 56;
constexpr unsigned short kExDataOffset = offsetof(CMsgGamePokerOpt::MSG_Info, i64ExData);
constexpr unsigned kAwardNameOffset = offsetof(CMsgGamePokerOpt::MSG_Info, i64Data);

// The open dungeon view shows the changed fight group.
void refreshInstanceFightGroup() {
    if (auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView")) pView->initFightGroupView();
}
}  // namespace

CMsgGamePokerOpt::CMsgGamePokerOpt() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5201;
    m_head.usSize = kBodySize;
}

CMsgGamePokerOpt::~CMsgGamePokerOpt() = default;

// Must come before AddExData, since it sets the count back to 0 and the size back to 56. The same
// message object can be filled again this way for a further batch.
bool CMsgGamePokerOpt::CreatePokerOpt(MSG_POKER_OPT_ACTION eAction, int64_t idPoker, int64_t i64Data) {
    Init();
    m_head.usType = 5201;
    m_head.usSize = kBodySize;
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = 0;
    m_pInfo->idPoker = idPoker;
    m_pInfo->i64Data = i64Data;
    m_pInfo->nExCount = 0;
    return true;
}

// False means the id was not added, so the caller has to send what it has and put the id into
// another message.
bool CMsgGamePokerOpt::AddExData(int64_t i64Id) {
    const int nCount = m_pInfo->nExCount;
    CHECKF(nCount >= 0);
    if (nCount >= kMaxExData) return false;
    // The first extra fills the room the body already has; each further one adds 8 bytes.
    const unsigned nSize = kExDataOffset + 8u * (static_cast<unsigned>(nCount) + 1u);
    m_pInfo->i64ExData[nCount] = i64Id;
    m_pInfo->nExCount = nCount + 1;
    m_head.usSize = static_cast<uint16_t>(nSize > kBodySize ? nSize : kBodySize);
    return true;
}

// Touches neither count nor size, so it may be called after the extras are in, for example to mark
// the last batch of a dismantling once that is known.
void CMsgGamePokerOpt::SetData(int64_t i64Data) { m_pInfo->i64Data = i64Data; }

void CMsgGamePokerOpt::Process() {
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    CHECK(pSceneMain);
    const int nAction = m_pInfo->sAction;
    // The star-up pop-up takes its next request once this one is answered, either way.
    const bool bUpStarAction = nAction == MSG_POKER_OPT_ACTION_upstar || nAction == MSG_POKER_OPT_ACTION_breakthrough ||
                               nAction == MSG_POKER_OPT_ACTION_change_break ||
                               nAction == MSG_POKER_OPT_ACTION_change_break_ok || nAction == MSG_POKER_OPT_ACTION_grow_fruit;
    // Looked up for the star-up actions alone; for other actions the pointer stays null and both
    // calls below are skipped.
    auto* pUpStar = bUpStarAction ? dynamic_cast<LayerPokerUpStar*>(pSceneMain->getChildByName("LayerPokerUpStar")) : nullptr;
    if (m_pInfo->sResult != 0) {
        // A refused paid request frees the pop-up that waits for it.
        if (nAction == MSG_POKER_OPT_ACTION_strengthen || nAction == MSG_POKER_OPT_ACTION_makeweapon)
            if (auto* pLayer = dynamic_cast<LayerPokerStrengthen*>(pSceneMain->getChildByName("LayerPokerStrengthen")))
                pLayer->refuseRequest();
        if (pUpStar) pUpStar->requestAnswered();
        return;
    }
    // Freed before the action is handled, so the pop-up is no longer waiting when a branch below
    // redraws it.
    if (pUpStar) pUpStar->requestAnswered();
    // The value 14 has no enumerator but lies inside this range, so it ends in the default branch
    // without a log line.
    if (nAction < MSG_POKER_OPT_ACTION_uplev || nAction > MSG_POKER_OPT_ACTION_grow_fruit) {
        LOG_MSG("CMsgGamePokerOpt::Process error action[%d]", nAction);
        return;
    }
    switch (nAction) {
        case MSG_POKER_OPT_ACTION_upstar:
            // Just the sound: the raised card arrives as a record in 5200, whose handler redraws
            // the star-up layer.
            Audio::getInstance()->play(AUDIO_ID_AWARD, false);
            break;
        case MSG_POKER_OPT_ACTION_strengthen: {
            auto* pLayerPokerStrengthen = dynamic_cast<LayerPokerStrengthen*>(pSceneMain->getChildByName("LayerPokerStrengthen"));
            CHECK(pLayerPokerStrengthen);
            // The first extra id carries the outcome; a reply without one counts as a failure.
            const bool bSuccess = m_pInfo->nExCount > 0 && GetSize() >= 56 && m_pInfo->i64ExData[0] != 0;
            pLayerPokerStrengthen->playStrengthenAction(bSuccess);
            break;
        }
        case MSG_POKER_OPT_ACTION_makeweapon: {
            auto* pLayerPokerStrengthen = dynamic_cast<LayerPokerStrengthen*>(pSceneMain->getChildByName("LayerPokerStrengthen"));
            CHECK(pLayerPokerStrengthen);
            pLayerPokerStrengthen->finishMakeWeapon();
            break;
        }
        case MSG_POKER_OPT_ACTION_changeweapon: {
            auto* pLayerBossWeapon = dynamic_cast<LayerBossWeapon*>(pSceneMain->getChildByName("LayerBossWeapon"));
            CHECK(pLayerBossWeapon);
            pLayerBossWeapon->updateBossWeapon();
            break;
        }
        // The layer may have been closed while the request was out; then there is nothing to
        // refresh.
        case MSG_POKER_OPT_ACTION_distract:
            if (auto* pLayer = dynamic_cast<LayerPokerDistractAbility*>(pSceneMain->getChildByName("LayerPokerDistractAbility")))
                pLayer->refreshButton();
            break;
        case MSG_POKER_OPT_ACTION_goup:
        case MSG_POKER_OPT_ACTION_godown:
        case MSG_POKER_OPT_ACTION_swap: {
            engine::Node* pLayerPokerFightGroup = pSceneMain->getChildByName("LayerPokerFightGroup");
            // Without the fight group layer the branch ends here, and the dungeon view is not
            // refreshed either.
            CHECK(pLayerPokerFightGroup);
            if (auto* pEditor = dynamic_cast<LayerPokerFightGroup*>(pLayerPokerFightGroup)) pEditor->refreshPokerList();
            refreshInstanceFightGroup();
            break;
        }
        // Unlike the moves above, a change of group does not need the fight group layer: the
        // dungeon view is refreshed with or without it.
        case MSG_POKER_OPT_ACTION_setfightgroup:
            if (auto* pLayerPokerFightGroup =
                    dynamic_cast<LayerPokerFightGroup*>(pSceneMain->getChildByName("LayerPokerFightGroup")))
                pLayerPokerFightGroup->refreshSelectedPokerDetail();
            refreshInstanceFightGroup();
            break;
        case MSG_POKER_OPT_ACTION_delete: {
            auto* pLayerPokerResolve = dynamic_cast<LayerPokerResolve*>(pSceneMain->getChildByName("LayerPokerResolve"));
            CHECK(pLayerPokerResolve);
            pLayerPokerResolve->refreshPokerListAfterDelete();
            break;
        }
        case MSG_POKER_OPT_ACTION_change_break:
        case MSG_POKER_OPT_ACTION_change_break_ok: {
            auto* pLayerPokerUpStar = dynamic_cast<LayerPokerUpStar*>(pSceneMain->getChildByName("LayerPokerUpStar"));
            // A new proposal needs the pop-up that shows it. A confirmation may arrive after the
            // pop-up was closed, and then simply ends on the next line.
            if (nAction == MSG_POKER_OPT_ACTION_change_break) CHECK(pLayerPokerUpStar);
            if (!pLayerPokerUpStar) break;
            // The proposal is the int32 at 12 (the low half of the data field).
            const int nProposal = nAction == MSG_POKER_OPT_ACTION_change_break ? static_cast<int32_t>(m_pInfo->i64Data) : 0;
            pLayerPokerUpStar->setTempAttr(m_pInfo->idPoker, nProposal);
            pLayerPokerUpStar->updateUI();
            break;
        }
        case MSG_POKER_OPT_ACTION_award_hint: {
            // Who obtained which card: the card type in the card-id field, the player's name from
            // offset 12 on, ending within the body.
            LayerMain* pLayerMain = SceneMain::findOpenLayer<LayerMain>("LayerMain");
            if (!pLayerMain) break;
            // The size from the header is capped at the buffer size, so the name cannot be read
            // past the buffer. A body of 32 bytes leaves 32 - 12 = 20 for the name; one of 12 or
            // fewer gives an empty name.
            const unsigned nBody = GetSize() < MAX_NETPACKSIZE ? GetSize() : MAX_NETPACKSIZE;
            const std::string strName =
                nBody > kAwardNameOffset ? GetFixedText(GetBufferData() + kAwardNameOffset, nBody - kAwardNameOffset)
                                         : std::string();
            // The card type is the low 32 bits of the 64-bit field; the mask drops the upper half.
            pLayerMain->pushPokerAwardHint(strName.c_str(), static_cast<uint32_t>(m_pInfo->idPoker & 0xFFFFFFFFu));
            break;
        }
        case MSG_POKER_OPT_ACTION_grow_fruit:
            if (auto* pLayerPokerUpStar = dynamic_cast<LayerPokerUpStar*>(pSceneMain->getChildByName("LayerPokerUpStar")))
                pLayerPokerUpStar->updateUI();
            break;
        default:
            break;
    }
}
