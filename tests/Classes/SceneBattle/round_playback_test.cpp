// Round playback in the frame stepper: every kind of round animated to its end, the lives shown
// after each round equal to the fold of the rounds over the initial lives, dodges, costs, skips,
// attribute arrows, rounds whose steps cannot run, the floating numbers and the skill cut-in.
#include <algorithm>
#include <string>
#include <vector>

#include "Spine/SpineBase.h"
#include "Spine/SpineModel.h"
#include "Classes/SceneBattle/BattleSceneWorld.h"
#include "Mgr/MoneyMgr.h"
#include "SceneBattle/BulletMoveTo.h"
#include "SceneBattle/LayerBattleShowMagic.h"
#include "actions/Actions.h"
#include "files/FileUtils.h"
#include "ui/LoadingBar.h"
#include "ui/TextBMFont.h"

using namespace engine;
namespace gs = gameserver;
using battle_frames::hpOf;

namespace {

// Used for both the expected and the observed lives, so that checkFold can compare them field by
// field.
struct Lives {
    int64_t i64Atk;
    int64_t i64Def;
};

// What each round leaves of both lives, worked out from the record alone.
std::vector<Lives> foldOf(const gs::RecordedBattle& b) {
    std::vector<Lives> out;
    // Both lives start from i64Hp. The separate i64Score is not used here; it is the full length
    // of the life bar.
    Lives now{b.attacker.i64Hp, b.defender.i64Hp};
    for (const gs::RecordedRound& r : b.rounds) {
        // A round that changes an attribute leaves both lives alone but still gets its entry
        // below, so the result holds one entry for each round and can be indexed by round.
        if (r.idMagicType != gs::kMagicAttrChange) {
            // References into now let the same steps serve both sides. An idUser other than the
            // attacker's counts as the defender.
            int64_t& actor = r.idUser == b.attacker.idUser ? now.i64Atk : now.i64Def;
            int64_t& other = r.idUser == b.attacker.idUser ? now.i64Def : now.i64Atk;
            // The order cost, damage, healing matters because each step clamps. A side with 30
            // left that takes 50 and heals 20 ends at 20, since it stops at 0 first; healing
            // before the blow would leave 0.
            if (r.i64Cost > 0) actor = std::max<int64_t>(0, actor - r.i64Cost);
            // A dodged blow has cHit 0 and takes nothing, whatever its damage says.
            if (r.cHit > 0 && r.i64Damage > 0) other = std::max<int64_t>(0, other - r.i64Damage);
            if (r.i64Recover > 0) {
                // Target 0 heals the one who acts, 1 the other side and 2 both. A different
                // number, such as 7, heals nobody.
                if (r.nRecoverTarget == 0 || r.nRecoverTarget == 2) actor = std::min(actor + r.i64Recover, BattleDataMgr::kMaxHp);
                if (r.nRecoverTarget == 1 || r.nRecoverTarget == 2) other = std::min(other + r.i64Recover, BattleDataMgr::kMaxHp);
            }
        }
        out.push_back(now);
    }
    return out;
}

// A test starts a recorded battle with play and then calls playToEnd or checkFold. While the
// frames run, playToEnd also notes cut-ins, effects and figure animations, so those members tell
// nothing about frames stepped by advance or stepFrames alone.
class RoundPlaybackTest : public testing_support::BattleSceneWorld {
protected:
    // Runs to the end screen; the lives (state and panels) at the end of every round, read when
    // the next round is taken (no round changes a life on the frame it starts) and at the end.
    struct Seen {
        // The numbers come from the battle's state and the strings from the panels, so a panel
        // that lags behind the state is noticed.
        Lives lives;
        std::string strAtk, strDef;
    };
    Seen seenNow() {
        return {{hpOf(E_PLAY_FACTION_ATK), hpOf(E_PLAY_FACTION_DEF)}, lifeText("LayoutAttackerData"),
                lifeText("LayoutDefenderData")};
    }
    std::vector<Seen> playToEnd(int nMaxFrames = 6000) {
        std::vector<Seen> vecSeen;
        for (int i = 0; i < nMaxFrames && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
            // The round is read before the step, so a change afterwards means the round numbered
            // nRoundBefore is over. Going from 0 to 1 ends no round and is not recorded.
            const int nRoundBefore = battle()->getPlayRound();
            stepFrames(1);
            if (battle()->getPlayRound() != nRoundBefore && nRoundBefore > 0) vecSeen.push_back(seenNow());
            // The last round has no successor to mark its end, so it is read on the frame that
            // reaches the end screen. Four rounds give three entries from changes and one from
            // here.
            if (battle()->getPlayState() == E_PLAY_STATE_BATTELE_END && battle()->getPlayRound() > 0)
                vecSeen.push_back(seenNow());
            if (scene() && scene()->getChildByName("LayerBattleShowMagic")) m_bSawCutIn = true;
            if (layer() && layer()->getChildByName("SpineEffect")) m_bSawEffect = true;
            // Animations come and go between rounds, so the figures are searched after each frame
            // and not just where the lives are read.
            if (layer()) noteReactions(layer());
        }
        return vecSeen;
    }
    // The reactions the figures play ("hit", "dodge"), as they are seen.
    void noteReactions(Node* pNode) {
        // The walk covers the whole tree below the layer, and nodes that are not figures fail the
        // cast and are only searched for children.
        if (auto* pModel = dynamic_cast<SpineModel*>(pNode)) {
            const SpineBase* pSpine = pModel->getSpineBase();
            // A figure that is playing nothing has no current animation, so the pointer is tested
            // before its name is read.
            if (pSpine && pSpine->getCurrent()) m_setSeenAnimation.insert(pSpine->getCurrent()->name);
        }
        for (Node* pChild : pNode->getChildren()) noteReactions(pChild);
    }
    // Call it right after play: it steps the battle itself, and rounds popped earlier would be
    // missing from its list. Its ASSERT lines leave only this function, so the caller's later
    // checks still run after a failure.
    void checkFold(const gs::RecordedBattle& recorded) {
        const std::vector<Lives> vecExpected = foldOf(recorded);
        const std::vector<Seen> vecSeen = playToEnd();
        ASSERT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END) << "the battle reached its end screen";
        // Equal sizes are required before the loop, because one index is used for both lists.
        ASSERT_EQ(vecSeen.size(), vecExpected.size());
        for (size_t i = 0; i < vecSeen.size(); ++i) {
            EXPECT_EQ(vecSeen[i].lives.i64Atk, vecExpected[i].i64Atk) << "round " << i;
            EXPECT_EQ(vecSeen[i].lives.i64Def, vecExpected[i].i64Def) << "round " << i;
            // The expected text goes through the game's own number formatting, so this checks
            // which value is shown and not how it is grouped.
            EXPECT_EQ(vecSeen[i].strAtk, MoneyMgr::getDivisionForamt(vecExpected[i].i64Atk)) << "round " << i;
            EXPECT_EQ(vecSeen[i].strDef, MoneyMgr::getDivisionForamt(vecExpected[i].i64Def)) << "round " << i;
        }
        EXPECT_TRUE(endNode("TextExitHint")->isVisible());
    }
    // The panel is found first and the name is searched inside it, so the node belongs to the side
    // that was asked for.
    Node* panelNode(const char* pszPanel, const std::string& strName) {
        return UIHelper::seekNodeByName(UIHelper::seekNodeByName(layer()->getCsbWidget(), pszPanel), strName);
    }

    bool m_bSawCutIn = false;
    bool m_bSawEffect = false;
    // A set keeps each animation name once, so the count in the tests is 0 or 1 however often a
    // figure was hit.
    std::set<std::string> m_setSeenAnimation;
};

TEST_F(RoundPlaybackTest, EveryKindOfRoundShowsTheFoldOfTheRoundsOverTheInitialLives) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    play(recorded);
    checkFold(recorded);
    EXPECT_TRUE(m_bSawCutIn) << "the skills showed their casters";
    EXPECT_TRUE(m_bSawEffect) << "the hits showed their effects";
    EXPECT_EQ(m_setSeenAnimation.count("hit"), 1u) << "a struck figure recoils";
    // The arrow is read after the end of the battle, so it has to stay visible once the attribute
    // round is over.
    EXPECT_TRUE(panelNode("LayoutAttackerData", "ImageViewAtkUp")->isVisible()) << "attack 120 rose to 180";
    EXPECT_FALSE(panelNode("LayoutAttackerData", "ImageViewAtkDown")->isVisible());
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 0) << "a blow larger than the life left leaves 0";
}

// The attacker starts at 5,000. The dodged blow takes nothing, and the cost then gives max(0, 5000
// - 999999), which is 0 and not a negative life.
TEST_F(RoundPlaybackTest, ADodgeLeavesLifeAndACostLargerThanTheLifeLeavesZero) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, false);
    recorded.rounds.resize(2);  // the attacker's hit, the defender's dodged blow of 500
    gs::RecordedRound costly;
    costly.idUser = kBattleRole;
    costly.sRound = 2;
    costly.idMagicType = 301;
    costly.cIndex = 1;
    costly.i64Cost = 999999;
    // The cost empties the attacker, but the blow of the same round still counts, so the fold
    // takes these 10 from the defender.
    costly.i64Damage = 10;
    recorded.rounds.push_back(costly);
    play(recorded);
    checkFold(recorded);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 0);
    EXPECT_EQ(m_setSeenAnimation.count("dodge"), 1u) << "the dodging figure side-steps";
}

TEST_F(RoundPlaybackTest, ASkipInTheMiddleOfARoundStopsItsChainAndShowsTheLivesOfTheLastRound) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    // The lives of the end are worked out from the record before playing, since the skip has to
    // show them without running the remaining rounds.
    const Lives last = foldOf(recorded).back();
    play(recorded);
    // On to the skill round's cut-in, then skip.
    for (int i = 0; i < 3000 && !(scene()->getChildByName("LayerBattleShowMagic")); ++i) stepFrames(1);
    ASSERT_NE(scene()->getChildByName("LayerBattleShowMagic"), nullptr);
    ASSERT_LT(static_cast<size_t>(battle()->getPlayRound()), recorded.rounds.size()) << "rounds are left to skip";
    // If the defender already had its final life, the checks after the skip would pass even if the
    // skip did nothing.
    ASSERT_NE(hpOf(E_PLAY_FACTION_DEF), last.i64Def);
    scene()->endPlay();
    // At once, without a moving bar: the lives of the battle's end.
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), last.i64Atk);
    // No frame is stepped between the skip and these reads, so state, text and bar must all be set
    // inside endPlay.
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), last.i64Def);
    EXPECT_EQ(lifeText("LayoutAttackerData"), MoneyMgr::getDivisionForamt(last.i64Atk));
    EXPECT_EQ(lifeText("LayoutDefenderData"), MoneyMgr::getDivisionForamt(last.i64Def));
    auto* pBar = dynamic_cast<ui::LoadingBar*>(panelNode("LayoutDefenderData", "LoadingBarLife"));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->getPercent(), 0.0f) << "the loser's bar is empty";
    bool bNumberAfterSkip = false;
    // The cut-in on screen still holds the rest of its round as a continuation. These 240 frames
    // give it time to fire, and a floating number would reveal that it did.
    for (int i = 0; i < 240; ++i) {
        stepFrames(1);
        for (Node* pChild : layer()->getChildren())
            if (pChild->getName() == "NodeBattleShowHp") bNumberAfterSkip = true;
    }
    EXPECT_FALSE(bNumberAfterSkip) << "the cost after the cut-in never came";
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    // The lives are read a second time because a leftover step would take its cost or damage from
    // values that are already final.
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), last.i64Atk) << "nothing is taken twice";
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), last.i64Def);
    EXPECT_EQ(pBar->getPercent(), 0.0f);
    EXPECT_TRUE(endNode("TextExitHint")->isVisible());
    EXPECT_EQ(scene()->getChildByName("LayerBattleShowMagic"), nullptr) << "the cut-in removed itself";
}

TEST_F(RoundPlaybackTest, AttributeChangesCountToTheNewValueWithTheirArrows) {
    play(gs::recordedDungeonBattle(kBattleRole, true));
    // This gets past the 2 s banner before rounds are handed to the layer by hand.
    advance(2100);
    struct Case {
        int8_t cHit;
        int32_t nValue;
        const char* pszText;
        const char* pszKey;
        bool bUp, bDown;
    };
    // The attacker starts at attack 120, defence 80, dodge 15, king 10, luck 5.
    const Case kCases[] = {
        {1, 180, "TextAtk", "Atk", true, false},   {12, 60, "TextDef", "Def", false, true},
        {3, 15, "TextDodge", "Dodge", false, false}, {14, 20, "TextKing", "King", true, false},
        {5, 1, "TextLuck", "Luck", false, true},
    };
    // The arrow follows the value and not the code: 12 lowers defence from 80 to 60, while 14
    // raises king from 10 to 20. Dodge is set to the 15 it already has, so neither arrow may show.
    // Each case uses another attribute, so no case disturbs the next.
    for (const Case& c : kCases) {
        BATTLE_ROUND_INFO r{};
        r.idUser = kBattleRole;
        r.idMagicType = LayerBattle::kMagicAttrChange;
        r.cHit = c.cHit;
        // For attack the field holds 7 * 4294967296 + 180 = 30064771252, and the panel must still
        // read 180. A reader that used all 64 bits would show the large number.
        r.i64Damage = (static_cast<int64_t>(7) << 32) | static_cast<uint32_t>(c.nValue);  // the low 32 bits count
        layer()->playAfterAction(E_PLAY_FACTION_ATK, r);
        // The number counts towards its new value, so the text is read only after the count has
        // had time to finish.
        advance(300);
        auto* pText = dynamic_cast<ui::Text*>(panelNode("LayoutAttackerData", c.pszText));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->getString(), std::to_string(c.nValue)) << int(c.cHit);
        EXPECT_EQ(panelNode("LayoutAttackerData", std::string("ImageView") + c.pszKey + "Up")->isVisible(), c.bUp)
            << int(c.cHit);
        EXPECT_EQ(panelNode("LayoutAttackerData", std::string("ImageView") + c.pszKey + "Down")->isVisible(), c.bDown)
            << int(c.cHit);
    }
}

TEST_F(RoundPlaybackTest, RoundsWhoseStepsCannotRunStillEndAndTheBattleGoesOn) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    // One ordinary round stays in front, so the broken ones are met in the middle of a running
    // battle.
    recorded.rounds.resize(1);
    gs::RecordedRound unknownSkill;  // no magic_type row: no casters, no effect skeleton
    unknownSkill.idUser = kBattleRole;
    unknownSkill.sRound = 2;
    unknownSkill.idMagicType = 9999;
    unknownSkill.i64Damage = 100;
    recorded.rounds.push_back(unknownSkill);
    gs::RecordedRound badTarget;  // healing for a target that is neither side
    badTarget.idUser = gs::kRecordedMonsterId;
    badTarget.sRound = 3;
    badTarget.i64Damage = 50;
    badTarget.i64Recover = 30;
    badTarget.nRecoverTarget = 7;
    recorded.rounds.push_back(badTarget);
    gs::RecordedRound last;
    last.idUser = kBattleRole;
    last.sRound = 4;
    // More than the defender has left, so the final life of 0 shows that a round after the two
    // broken ones still took effect.
    last.i64Damage = 5000;
    recorded.rounds.push_back(last);
    play(recorded);
    // Only the number of rounds and the end are checked here, not the lives after each of them,
    // which is why checkFold is not used.
    const std::vector<Seen> vecSeen = playToEnd();
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    // One kept round and the three added ones.
    EXPECT_EQ(vecSeen.size(), 4u) << "every round ended";
    // The two log lines prove that the failing branches were really taken; without them the test
    // could pass on rounds that ran normally.
    EXPECT_TRUE(logs().contains("CHECK(pSpineEffect)"));
    EXPECT_TRUE(logs().contains("CHECK(stRoundInfo.nRecoverTarget in 0..2)"));
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 0);
}

TEST_F(RoundPlaybackTest, ARoundAgainstASideWithoutALeaderStillEnds) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    recorded.defender.cards = {};  // no figures at all
    recorded.rounds.resize(2);
    // push_back is given an element of the same vector, which the standard container handles even
    // if it has to grow.
    recorded.rounds.push_back(recorded.rounds.front());  // a second blow against the empty side
    play(recorded);
    // The blows against the side without a leader still land: its life, text and bar follow.
    checkFold(recorded);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 2800);
    // The line shows that the figure was looked for and not found, so the life was lowered without
    // one.
    EXPECT_TRUE(logs().contains("CHECK(pSpineFighter)"));
    auto* pBar = dynamic_cast<ui::LoadingBar*>(panelNode("LayoutDefenderData", "LoadingBarLife"));
    ASSERT_NE(pBar, nullptr);
    // The bar moves to its new length over time while life and text are already final, so it gets
    // half a second.
    advance(500);
    // The full bar stands for i64Score, so the expected percentage is 2800 * 100 divided by that
    // score and not by the life at the start.
    EXPECT_NEAR(pBar->getPercent(), 2800.0f * 100 / static_cast<float>(recorded.defender.i64Score), 0.01f);
}

TEST_F(RoundPlaybackTest, HealingBothSidesLeavesNoEffectBehind) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    // The round is copied because the assignment to rounds below destroys the element it came
    // from.
    gs::RecordedRound healAll = recorded.rounds[6];
    // The index depends on the order of the recorded rounds, and this stops the test if the round
    // there no longer heals both sides.
    ASSERT_EQ(healAll.nRecoverTarget, 2);
    recorded.rounds = {healAll, healAll, healAll};
    play(recorded);
    int nMostEffects = 0;
    for (int i = 0; i < 6000 && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
        stepFrames(1);
        int nEffects = 0;
        for (Node* pChild : layer()->getChildren())
            if (pChild->getName() == "SpineRecoverEffect") ++nEffects;
        // The highest number seen in one frame is kept. Two is one effect for each side; effects
        // that outlived their round would pile up over the three rounds, to as many as six.
        nMostEffects = std::max(nMostEffects, nEffects);
    }
    ASSERT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    EXPECT_EQ(nMostEffects, 2) << "both sides showed their healing";
    advance(3000);
    for (Node* pChild : layer()->getChildren()) EXPECT_NE(pChild->getName(), "SpineRecoverEffect");
}

TEST_F(RoundPlaybackTest, AnEffectWithoutItsAttackEventStillEndsItsRound) {
    // The hit effect's skeleton as content that forgot its event.
    std::string strJson = FileUtils::getInstance()->getStringFromFile(CORVELLINE_RESOURCES_DIR "/skeleton/effect_hit.json");
    const size_t nEvents = strJson.find("\"events\"");
    ASSERT_NE(nEvents, std::string::npos);
    // The eight characters are the word and its two quotes, so the JSON stays valid and only the
    // key is changed.
    strJson.replace(nEvents, 8, "\"noevent\"");
    const std::string dir = writablePath() + "noevent/";
    FileUtils::getInstance()->writeStringToFile(strJson, dir + "skeleton/effect_hit.json");
    // The folder must be searched before the packaged resources, or the unchanged skeleton would
    // be found. It is added before play so that the battle loads the edited copy.
    FileUtils::getInstance()->addSearchPath(dir, true);

    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kBattleRole, true);
    recorded.rounds.resize(4);
    play(recorded);
    // The lives must match the fold even without the event, so the blow has to land by another way
    // than the effect's signal.
    checkFold(recorded);
    EXPECT_TRUE(m_bSawEffect);
    advance(3000);
    EXPECT_EQ(layer()->getChildByName("SpineEffect"), nullptr) << "the effect went with its fallback";
}

TEST_F(RoundPlaybackTest, FloatingNumbersSitOnAZigZagAndRunTheirContinuationAfterOneSecond) {
    struct Case {
        int64_t i64Value;
        std::vector<std::string> vecDigits;  // from the units up
    };
    // The digits are listed from the units, so 1234 begins with 4. The value -7 shows a plain 7
    // with no sign, and 10 keeps its zero.
    for (const Case& c : {Case{1234, {"4", "3", "2", "1"}}, Case{10, {"0", "1"}}, Case{-7, {"7"}}}) {
        NodeBattleShowHp* pHp = NodeBattleShowHp::create();
        ASSERT_NE(pHp, nullptr);
        // Leaving the parent would otherwise release the last reference, and getParent below would
        // read a freed node.
        pHp->retain();  // read after it has left
        m_pMain->addChild(pHp);
        int nDone = 0;
        ASSERT_TRUE(pHp->updateHpState(E_HP_STATE_TYPE_DAMAGE, 0, c.i64Value, CallFunc::create([&nDone] { ++nDone; })));
        Node* pLayout = UIHelper::seekNodeByName(pHp, "LayoutNumber");
        auto* pTemplate = dynamic_cast<ui::TextBMFont*>(UIHelper::seekNodeByName(pHp, "TextBMFontNumber"));
        ASSERT_TRUE(pLayout && pTemplate);
        EXPECT_TRUE(pLayout->isVisible());
        // The template only supplies font and position; what is seen are the separate digit nodes.
        EXPECT_FALSE(pTemplate->isVisible());
        EXPECT_EQ(pTemplate->getFntFile(), "res/font_atk1.fnt");
        std::vector<Node*> vecDigit;
        for (Node* pChild : pLayout->getChildren())
            if (pChild->getName() == "TextBMFontDigit") vecDigit.push_back(pChild);
        ASSERT_EQ(vecDigit.size(), c.vecDigits.size());
        const size_t n = vecDigit.size();
        for (size_t k = 0; k < n; ++k) {
            auto* pDigit = dynamic_cast<ui::TextBMFont*>(vecDigit[k]);
            EXPECT_EQ(pDigit->getString(), c.vecDigits[k]);
            // Digits are 42 apart and centred on the template. With four digits the units stand at
            // +63, then +21, -21 and -63.
            EXPECT_FLOAT_EQ(pDigit->getPositionX(), pTemplate->getPositionX() + 21.0f * (n - 1) - 42.0f * k);
            // Counted from the leading digit, every second one is raised by 2, and the leading one
            // gets 2 more. For 1234 the raises from the units up are 0, 2, 0 and 4; a single digit
            // gets 4.
            const float fRaise = ((n - 1 - k) % 2 == 0 ? 2.0f : 0.0f) + (k == n - 1 ? 2.0f : 0.0f);
            EXPECT_FLOAT_EQ(pDigit->getPositionY(), pTemplate->getPositionY() + fRaise);
        }
        advance(900);
        EXPECT_EQ(nDone, 0);
        // The two waits put the continuation between 0.9 s and 1.1 s after the start.
        advance(200);
        EXPECT_EQ(nDone, 1);
        EXPECT_EQ(pHp->getParent(), nullptr) << "gone once faded";
        pHp->release();
    }
    NodeBattleShowHp* pMiss = NodeBattleShowHp::create();
    // A value of 0 shows the miss picture in place of digits, and a null continuation is accepted.
    ASSERT_TRUE(pMiss->updateHpState(E_HP_STATE_TYPE_RECORVER, 0, 0, nullptr));
    EXPECT_TRUE(UIHelper::seekNodeByName(pMiss, "ImageViewMiss")->isVisible());
    EXPECT_FALSE(UIHelper::seekNodeByName(pMiss, "LayoutNumber")->isVisible());
}

TEST_F(RoundPlaybackTest, TheCutInRunsItsContinuationOnceAfterItsCasters) {
    std::vector<PLAY_MAGIC_INFO> vecInfo = {{1001, Vec2(100, 300)}, {2001, Vec2(300, 300)}, {3001, Vec2(500, 300)}};
    int nDone = 0;
    LayerBattleShowMagic* pCutIn =
        LayerBattleShowMagic::createWithInfo(E_PLAY_FACTION_ATK, 301, vecInfo, CallFunc::create([&nDone] { ++nDone; }));
    ASSERT_NE(pCutIn, nullptr);
    // The cut-in removes itself from the scene, so this reference keeps it readable until the
    // release below.
    pCutIn->retain();  // read after it has left
    m_pMain->addChild(pCutIn);
    // A magic id of 0 is refused with a null result and a log line, so no layer is left waiting
    // and no continuation runs.
    EXPECT_EQ(LayerBattleShowMagic::createWithInfo(E_PLAY_FACTION_ATK, 0, vecInfo, CallFunc::create([] {})), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idMagicType && pCallback)"));
    advance(600);
    auto* pName = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pCutIn, "TextMagicName"));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->getString(), "Flame Burst") << "eleven characters typed by 0.54 s";
    EXPECT_NE(pCutIn->getChildByName("SpineEffect"), nullptr);
    EXPECT_EQ(nDone, 0);
    // This brings the total to 1.3 s, by which time the continuation has run and the layer has
    // left its parent.
    advance(700);
    EXPECT_EQ(nDone, 1);
    EXPECT_EQ(pCutIn->getParent(), nullptr);
    pCutIn->release();
    // The counter is read again after another second to catch a continuation that fires twice. The
    // layer itself may no longer be touched here.
    advance(1000);
    EXPECT_EQ(nDone, 1);
}

TEST_F(RoundPlaybackTest, BulletsFlyInArcsThatTiltAlongTheWay) {
    float fHighest[2] = {0, 0};
    // Two bullets fly the same way, and each peak has to fall in the allowed range, so the test
    // does not depend on both arcs having the same height.
    for (int n = 0; n < 2; ++n) {
        Node* pBullet = Node::create();
        m_pMain->addChild(pBullet);
        pBullet->setPosition(Vec2(100, 100));
        pBullet->runAction(BulletMoveTo::create(1.0f, Vec2(500, 100)));
        stepFrames(1);
        EXPECT_LT(pBullet->getRotation(), 0) << "rising to the right, tilted up";
        // Together with the step above these are 41 frames, enough to finish the flight of one
        // second. The start and end lie at height 100, so the maximum comes from the arc.
        for (int i = 0; i < 40; ++i) {
            stepFrames(1);
            fHighest[n] = std::max(fHighest[n], pBullet->getPositionY());
        }
        EXPECT_EQ(pBullet->getPosition(), Vec2(500, 100));
        EXPECT_FLOAT_EQ(pBullet->getRotation(), 30.0f);
        // A cubic curve with both control points raised by h peaks at 0.75 h.
        EXPECT_GE(fHighest[n], 100 + 0.75f * 175 - 2);
        // The limits are 100 + 131.25 - 2 = 229.25 and 100 + 168 + 2 = 270. The 2 allows for the
        // true peak falling between two frames.
        EXPECT_LE(fHighest[n], 100 + 0.75f * 224 + 2);
    }
}

TEST_F(RoundPlaybackTest, LookupsOfTheRoundSteps) {
    // Magic id 0 picks the first attack and any skill used here the second. A last argument of 0
    // gives the dodge name, even when a skill is passed.
    EXPECT_EQ(LayerBattle::getActionName(E_PLAY_FACTION_ATK, 0, 1), "attackerAtk1");
    EXPECT_EQ(LayerBattle::getActionName(E_PLAY_FACTION_DEF, 301, 1), "defenderAtk2");
    EXPECT_EQ(LayerBattle::getActionName(E_PLAY_FACTION_ATK, 301, 0), "attackerBeDodge");
    EXPECT_EQ(LayerBattle::getAudioEffectIndex(0, 0), 1005);
    EXPECT_EQ(LayerBattle::getAudioEffectIndex(301, 1), 1008);
    EXPECT_EQ(LayerBattle::getAudioEffectIndex(0, 1), 1006);
    EXPECT_FLOAT_EQ(LayerBattle::getActionDelatTime(100), 19.0f / 30);
    EXPECT_FLOAT_EQ(LayerBattle::getActionDelatTime(300), 21.0f / 30);
    // An id without a time of its own gets 20/30 s, which lies between the 19/30 and 21/30 above.
    EXPECT_FLOAT_EQ(LayerBattle::getActionDelatTime(7), 20.0f / 30);
    EXPECT_EQ(LayerBattle::getEffectIndex(0), 100u);
    EXPECT_EQ(LayerBattle::getEffectIndex(301), 101u);
}

}  // namespace
