/*
 * Shows one change of life as a row of digit widgets, or as the miss picture when the value is
 * zero, and then removes itself. init() loads the layout with both displays hidden, and
 * updateHpState() reveals one of them, starts the layout's animation and runs the timed fade. As
 * the node ends its own life, each change needs a new node with a single updateHpState() call.
 */
#include "SceneBattle/NodeBattleShowHp.h"

#include <cstdio>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "actions/Actions.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {
// NodeBattleShowEnd::clearTips() removes nodes by this tag, so the two constants must change
// together.
constexpr int kTagFloating = 843578;
constexpr int kMagicAdditionAtk = 23;
constexpr int kMagicAdditionDef = 24;
constexpr float kDigitStep = 42.0f;
constexpr float kStaySeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;

// The font of a number by its kind and skill; "" keeps the template's own.
std::string fontOf(E_HP_STATE_TYPE eKind, unsigned idMagicType) {
    // Damage without a skill looks like a cost. With a skill, a 0 in column 24 gives font_atk;
    // otherwise column 23 decides, above 0 giving font_atk2 and the rest font_atk1. So 5 in column
    // 24 with 0 in column 23 gives font_atk1.
    switch (eKind) {
        case E_HP_STATE_TYPE_COST:
            return "res/font_atk1.fnt";
        case E_HP_STATE_TYPE_DAMAGE: {
            if (idMagicType == 0) return "res/font_atk1.fnt";
            ConstTableMgr* pTable = ConstTableMgr::getInstance();
            const int nKey = static_cast<int>(idMagicType);
            if (pTable->GetDataSingle(CONST_TABLE_TYPE_magic_type, nKey, kMagicAdditionDef) == 0) return "res/font_atk.fnt";
            return pTable->GetDataSingle(CONST_TABLE_TYPE_magic_type, nKey, kMagicAdditionAtk) > 0 ? "res/font_atk2.fnt"
                                                                                                 : "res/font_atk1.fnt";
        }
        case E_HP_STATE_TYPE_RECORVER:
            return "res/font_hp.fnt";
        default:
            return std::string();
    }
}
}  // namespace

NodeBattleShowHp* NodeBattleShowHp::create() { return CreateAutoreleased<NodeBattleShowHp>(); }

bool NodeBattleShowHp::init() {
    CHECKF(Node::init());
    setName("NodeBattleShowHp");
    setTag(kTagFloating);
    // The fade runs on this node, while the digits sit below pCsb; both levels must pass their
    // opacity down for the fade to reach them.
    setCascadeOpacityEnabled(true);
    Node* pCsb = CSLoader::createNode("NodeBattleShowHp.csb");
    CHECKF(pCsb);
    pCsb->setCascadeOpacityEnabled(true);
    addChild(pCsb);
    m_pCsbWidget = pCsb;
    Node* pLayoutNumber = UIHelper::seekNodeByName(pCsb, "LayoutNumber");
    CHECKF(pLayoutNumber);
    Node* pImageViewMiss = UIHelper::seekNodeByName(pCsb, "ImageViewMiss");
    CHECKF(pImageViewMiss);
    pLayoutNumber->setVisible(false);
    pImageViewMiss->setVisible(false);
    return true;
}

bool NodeBattleShowHp::updateHpState(E_HP_STATE_TYPE eKind, unsigned int idMagicType, int64_t i64Value, CallFunc* pDone) {
    // The magnitude, kept unsigned so that the most negative value has one too.
    const uint64_t u64Value = i64Value < 0 ? 0 - static_cast<uint64_t>(i64Value) : static_cast<uint64_t>(i64Value);
    Node* pLayoutNumber = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutNumber");
    auto* pTextBMFontNumber = dynamic_cast<ui::TextBMFont*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextBMFontNumber"));
    CHECKF(pLayoutNumber && pTextBMFontNumber);

    // Zero counts as a miss whatever the kind is; the sign was dropped above, so -350 and 350 show
    // the same digits.
    if (u64Value != 0) {
        pLayoutNumber->setVisible(true);
        const std::string strFont = fontOf(eKind, idMagicType);
        // Has to come before the loop, because the digits are cloned from this template and take
        // its font.
        if (!strFont.empty()) pTextBMFontNumber->setFntFile(strFont);
        const std::string strDigits = std::to_string(u64Value);
        const int n = static_cast<int>(strDigits.size());
        const Vec2 base = pTextBMFontNumber->getPosition();
        // k counts from the last digit to the first. For 350, k = 0 puts "0" at base.x + 42, k = 1
        // puts "5" at base.x and k = 2 puts "3" at base.x - 42, so the row stays centred on the
        // template however long it is.
        for (int k = 0; k < n; ++k) {
            ui::Widget* pNewNumber = pTextBMFontNumber->clone();
            CHECKC(pNewNumber);
            auto* pDigit = dynamic_cast<ui::TextBMFont*>(pNewNumber);
            if (pDigit) pDigit->setString(std::string(1, strDigits[static_cast<size_t>(n - 1 - k)]));
            float fY = base.y;
            // Digits at even places from the left are raised by 2 and the first one by 2 more: in
            // 350 the "3" gets 4, the "5" gets 0 and the "0" gets 2.
            if ((n - 1 - k) % 2 == 0) fY += 2;
            if (k == n - 1) fY += 2;
            pNewNumber->setName("TextBMFontDigit");
            pNewNumber->setPosition(Vec2(base.x + 21.0f * static_cast<float>(n - 1) - kDigitStep * static_cast<float>(k), fY));
            pNewNumber->setVisible(true);
            // The order falls with k, so where neighbours overlap the right digit lies over the
            // left one.
            pLayoutNumber->addChild(pNewNumber, 100 - k);
        }
        // The template only lent its font and position; left visible, it would show through the
        // middle of the row.
        pTextBMFontNumber->setVisible(false);
    } else {
        UIHelper::setVisable(m_pCsbWidget, "ImageViewMiss", true);
    }

    ActionTimeline* pTimeline = CSLoader::createTimeline("NodeBattleShowHp.csb");
    // A missing timeline costs only the motion; the wait and fade below still run and remove the
    // node.
    if (pTimeline) {
        m_pCsbWidget->runAction(pTimeline);
        pTimeline->play("animation", false);
    }
    FiniteTimeAction* pWait = DelayTime::create(kStaySeconds);
    FiniteTimeAction* pFade = FadeOut::create(kFadeSeconds);
    // The node lives 1 s: 0.5 s of waiting and 0.5 s of fading. pDone runs before RemoveSelf,
    // while the node still exists, and a null pDone is kept out of the sequence.
    if (pDone)
        runAction(Sequence::create(pWait, pFade, pDone, RemoveSelf::create()));
    else
        runAction(Sequence::create(pWait, pFade, RemoveSelf::create()));
    return true;
}
