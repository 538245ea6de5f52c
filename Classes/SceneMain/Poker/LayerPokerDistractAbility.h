#pragma once
// The growth-transfer pop-up (node "LayerPokerDistractAbility", layout
// "LayerPokerDistractAbility.csb"): two of the player's cards exchange their level, stars,
// strengthening, weapon and breakthrough, each capped by what the receiving type allows. Both
// cards come from the card chooser; each side shows its card's present values beside a preview,
// the spend row the premium price by the cards' colours (nothing while the free-transfer event
// runs). The server's answer and the card updates redraw it.
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"

class Poker;

class LayerPokerDistractAbility : public LayerTouchPriorityBase {
public:
    // What a receiving card would hold after taking the giver's growth.
    struct GROWTH_PREVIEW {
        int nLevel = 0;
        int nStar = 0;
        int nStrengthen = 0;
        int nBreakthrough = 0;
        int64_t i64Weapon = 0;
        int64_t i64Score = 0;
    };

    static LayerPokerDistractAbility* create();
    bool init() override;
    void update(float dt) override;

    virtual int64_t getPokerSrc() const { return m_idPokerSrc; }
    virtual int64_t getPokerTarget() const { return m_idPokerTarget; }
    // The free-transfer event ran at the last button refresh.
    virtual bool getActivityFree() const { return m_bActivityFree; }

    // The spend row and the confirm button.
    virtual void refreshButton();
    // Redraws the side that shows this card; any other card does nothing.
    virtual void refreshPokerData(int64_t idPoker);
    // Shows or hides every preview text and arrow of both sides.
    virtual void showResult(bool bShow);
    virtual void callbackChooseSrc(const std::vector<int64_t>& vecPokerID);
    virtual void callbackChooseTarget(const std::vector<int64_t>& vecPokerID);
    // Checks the price and sends the transfer.
    virtual void clickOK(engine::Ref* pSender);
    // Back to the empty pop-up after a transfer.
    virtual void clickConfirm(engine::Ref* pSender);

    // Preview colours: better than now, the same, worse.
    static constexpr engine::Color3B kColorBetter{95, 143, 0};
    static constexpr engine::Color3B kColorSame{253, 232, 176};
    static constexpr engine::Color3B kColorWorse{239, 61, 52};

    // The premium price of a card colour (0 outside 0..6).
    static int64_t getColorCost(int64_t i64Color);
    // The price of a transfer between cards of these colours: the larger entry.
    static int64_t getTransferCost(int64_t i64SrcColor, int64_t i64TargetColor);
    // The receiver's values after taking the giver's growth.
    static GROWTH_PREVIEW calcPreview(const Poker& giver, const Poker& receiver);

protected:
    LayerPokerDistractAbility() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    // Opens the card chooser for one side, the other side's card left out.
    void openChooser(bool bSrc);
    void chooseCard(bool bSrc, const std::vector<int64_t>& vecPokerID);
    // The price of the chosen pair; false (logged) when a card is gone or has a bad colour.
    bool getCost(int64_t& i64Cost) const;
    static void drawPresent(engine::Node* pLayout, const Poker& poker);
    static void drawPreview(engine::Node* pLayout, const Poker& receiver, const GROWTH_PREVIEW& preview);
    static void drawUnknown(engine::Node* pLayout);

    int64_t m_idPokerSrc = 0;
    int64_t m_idPokerTarget = 0;
    bool m_bActivityFree = false;
    unsigned m_unLastCheckSecond = 0;
    int64_t m_i64LastHiddenCheckMs = 0;
};
