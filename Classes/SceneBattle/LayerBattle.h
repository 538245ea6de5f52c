#pragma once
#include <functional>
#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/BattleDataMgr.h"
#include "input/Touch.h"

namespace engine {
class ActionTimeline;
class EventListenerKeyboard;
}  // namespace engine

// The one layer of the battle scene: the background of the kind of battle, both fighters'
// panels (name, life, five attributes, portrait) and up to 25 figures a side on fixed slots, the
// round number and the clock; it owns the banners (NodeBattleShowEnd) and plays the rounds.
class LayerBattle : public LayerTouchPriorityBase {
public:
    static LayerBattle* create();
    ~LayerBattle() override;
    bool init() override;
    engine::Node* getCsbWidget() const override { return m_pCsbWidget; }

    bool loadBattleBg();
    bool loadFighterGroupData(E_PLAY_FACTION eFaction);
    // Redraws the side's life from the battle state.
    bool udpateFighterHp(E_PLAY_FACTION eFaction);
    // The server's wall clock, its colon blinking.
    void updateTimeShow();

    // One round from the pump, played step by step; its last step sets the play state to 3.
    void playRound(const BATTLE_ROUND_INFO& stRound);
    void playMagic(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playCost(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playAction(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playActionEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playBeAtkEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playDodgeEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playDamage(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playRecorver(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playRecorverEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);
    void playAfterAction(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound);

    // The five attributes of a fighter in the texts "TextAtk", "TextDodge", "TextDef", "TextKing"
    // and "TextLuck" under pRoot; false (logged) when one is missing.
    static bool showFighterAttrs(engine::Node* pRoot, const BATTLE_FIGHTER_INFO& stInfo);
    static std::string getActionName(E_PLAY_FACTION eFaction, unsigned idMagicType, int nHit);
    static int getAudioEffectIndex(unsigned idMagicType, int nHit);
    static float getActionDelatTime(unsigned idEffectIndex);
    // The hit effect of a round's skill (column 37), 100 for a plain attack.
    static unsigned getEffectIndex(unsigned idMagicType);

    // The battle layer now shown when it is the one of that build; null once a replay replaced it.
    static LayerBattle* getShown(int nBuild);
    int getBuild() const { return m_nBuild; }

    static constexpr uint32_t kMagicAttrChange = BattleDataMgr::kMagicAttrChange;

    // The skip button shows.
    void viewSkip();
    // The losing side fades, then the end screen.
    void endPlay();
    void playEndAction();

    engine::ActionTimeline* getTimeline() const { return m_pTimeline; }

protected:
    bool onTouchBegan(engine::Touch* pTouch, engine::Event* pEvent);
    void onTouchEnded(engine::Touch* pTouch, engine::Event* pEvent);
    void onKeyPressed(engine::EventKeyboard::KeyCode eCode, engine::Event* pEvent);

private:
    engine::Node* fighterData(E_PLAY_FACTION eFaction) const;
    engine::Node* fighterGroup(E_PLAY_FACTION eFaction) const;
    // The side's life text and bar from the battle state: the bar moving there, or set at once.
    bool redrawFighterHp(E_PLAY_FACTION eFaction, bool bAnimated);
    // A step that cannot run: logged, and the round ends so that the battle goes on.
    void endRoundAfterFault(const char* pszWhat);
    // A floating number over the side, whose fading runs fnDone; false when it cannot be shown.
    bool showNumber(E_PLAY_FACTION eFaction, int eKind, unsigned idMagicType, int64_t i64Value,
                    const std::function<void()>& fnDone);
    // The acting side's step, run on the next frame unless the battle has ended by then.
    void runStep(float fDelay, const std::function<void()>& fnStep);
    static bool isBattleOver();

    int m_nBuild = 0;

    engine::ActionTimeline* m_pTimeline = nullptr;
    engine::EventListenerKeyboard* m_pKeyboardListener = nullptr;
};
