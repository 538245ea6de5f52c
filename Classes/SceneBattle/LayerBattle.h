#pragma once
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

    // One round from the pump.
    void playRound(const BATTLE_ROUND_INFO& stRound);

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

    engine::ActionTimeline* m_pTimeline = nullptr;
    engine::EventListenerKeyboard* m_pKeyboardListener = nullptr;
};
