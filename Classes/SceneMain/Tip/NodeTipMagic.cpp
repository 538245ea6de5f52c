/*
 * Builds one layout in two ways: for a skill, with title, explanation and attributes, or for a
 * card's weapon, with title and attributes only. Both paths collect the attributes from the card
 * manager and hand them to fillAttrRows, which clones the layout's single attribute entry as often
 * as needed. The skill path sets its explanation first, because the entries are placed under it
 * and the background is then stretched by what was added. getRightPos reads that final background,
 * so it belongs after creation.
 */
#include "SceneMain/Tip/NodeTipMagic.h"

#include <new>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Tip/TipLayout.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMagicColumnName = 1;
constexpr int kMagicColumnDetail = 38;
constexpr int kTextSkill = 93;
constexpr int kTextComboSkill = 94;
constexpr int kTextWeapon = 95;

std::string configText(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }

// One attribute entry: icon, sign and the absolute value.
bool fillAttr(Node* pRow, const ST_ATTR_INFO& stAttr) {
    auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewAttrIcon"));
    CHECKF(pIcon);
    pIcon->loadTexture(getAttrIconFileName(stAttr.nAttrType), ui::TextureResType::PLIST);
    CHECKF(UIHelper::setStringTextBMFont(pRow, "TextBMFontAttrLine", stAttr.i64Value > 0 ? "+" : "-"));
    // The sign is drawn by its own label, so the number must be given without one: -15 shows as
    // "-" and 15.
    const int64_t i64Abs = stAttr.i64Value < 0 ? -stAttr.i64Value : stAttr.i64Value;
    CHECKF(UIHelper::setDataTextBMFont(pRow, "TextBMFontAttr", i64Abs));
    return true;
}
}  // namespace

NodeTipMagic* NodeTipMagic::createWithMagicType(uint32_t idMagicType) {
    NodeTipMagic* pTip = new (std::nothrow) NodeTipMagic();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithMagicType(idMagicType));
}

NodeTipMagic* NodeTipMagic::createWithEquip(uint32_t idPokerType) {
    NodeTipMagic* pTip = new (std::nothrow) NodeTipMagic();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithEquip(idPokerType));
}

// Returns -1 when the layout lacks the entry, 0 when there are no attributes and the entry was
// hidden, otherwise the size of vecAttr. Callers treat only a negative result as failure.
int NodeTipMagic::fillAttrRows(const std::vector<ST_ATTR_INFO>& vecAttr, bool bBelowDetail) {
    Node* pLayoutEquipAttr = UIHelper::seekNodeByName(this, "LayoutEquipAttr");
    if (!pLayoutEquipAttr) return -1;
    if (vecAttr.empty()) {
        pLayoutEquipAttr->setVisible(false);
        return 0;
    }
    if (bBelowDetail) {
        Node* pDetail = UIHelper::seekNodeByName(this, "TextMagicDetail");
        // Uses the text's current height, so the explanation must already be set: a text at y 200
        // and 60 high puts the entries at y 140.
        if (pDetail) pLayoutEquipAttr->setPositionY(pDetail->getPositionY() - pDetail->getContentSize().height);
    }
    pLayoutEquipAttr->setVisible(true);
    // The layout's own entry takes the first attribute and also serves as the template for the
    // clones, so it is positioned and made visible before any copy is taken.
    fillAttr(pLayoutEquipAttr, vecAttr[0]);
    const Vec2 pos = pLayoutEquipAttr->getPosition();
    const float fWidth = pLayoutEquipAttr->getContentSize().width;
    Node* pParent = pLayoutEquipAttr->getParent();
    for (size_t i = 1; i < vecAttr.size(); ++i) {
        Node* pCopy = ui::cloneNode(pLayoutEquipAttr);
        CHECKC(pCopy);
        // Copies run to the right from the first entry: with x 20 and width 90, three attributes
        // stand at 20, 110 and 200.
        pCopy->setPosition(Vec2(pos.x + static_cast<float>(i) * fWidth, pos.y));
        CHECKC(fillAttr(pCopy, vecAttr[i]));
        pParent->addChild(pCopy);
    }
    return static_cast<int>(vecAttr.size());
}

bool NodeTipMagic::initWithMagicType(uint32_t idMagicType) {
    CHECKF(idMagicType);
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idMagicType);
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_magic_type, nType));
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipMagic"));

    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    const int nTitle = pPokerMgr->IsComboMagic(idMagicType) ? kTextComboSkill : kTextSkill;
    UIHelper::setStringText(this, "TextMagicName",
                            configText(nTitle) + pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, nType,
                                                                       kMagicColumnName));

    auto* textMagicDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(this, "TextMagicDetail"));
    CHECKF(textMagicDetail);
    const Size sizeLoaded = textMagicDetail->getContentSize();
    // A free height lets the text wrap at its loaded width and report its real height, from which
    // g1 is taken.
    textMagicDetail->setTextAreaSize(Size(sizeLoaded.width, 0));
    textMagicDetail->setString(pTables->GetStrSingle(CONST_TABLE_TYPE_magic_type, nType, kMagicColumnDetail));
    const float g1 = textMagicDetail->getContentSize().height - sizeLoaded.height;

    std::vector<ST_ATTR_INFO> vecAttr;
    pPokerMgr->getMagicAttr(idMagicType, vecAttr);
    const int nRows = fillAttrRows(vecAttr, true);
    CHECKF(nRows >= 0);

    float e = g1;
    // The entries share one line, so a single height is added however many there are. A positive
    // nRows also means the node was found, so it is used without a check. An explanation 10
    // shorter than loaded (g1 = -10) with an entry 30 high gives e = 20.
    if (nRows > 0) e += UIHelper::seekNodeByName(this, "LayoutEquipAttr")->getContentSize().height;
    if (e > 0) {
        Node* pImageViewBg = UIHelper::seekNodeByName(this, "ImageViewBg");
        CHECKF(pImageViewBg);
        const Size sizeBg = pImageViewBg->getContentSize();
        // It grows downwards.
        pImageViewBg->setContentSize(Size(sizeBg.width, sizeBg.height + e));
        // Lowering y by the added height is what turns the growth downwards: with e = 20, a
        // background 150 high at y 0 becomes 170 high at y -20.
        pImageViewBg->setPositionY(pImageViewBg->getPositionY() - e);
    }
    return true;
}

bool NodeTipMagic::initWithEquip(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipMagic"));
    const std::string strName = ConstTableMgr::getInstance()->GetStrSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType), POKER_TYPE_DATA_equip_name);
    UIHelper::setStringText(this, "TextMagicName", configText(kTextWeapon) + strName);
    // A weapon has no explanation here, so the text is hidden and the entries keep their place
    // from the layout, hence false for bBelowDetail below.
    UIHelper::setVisable(this, "TextMagicDetail", false);
    std::vector<ST_ATTR_INFO> vecAttr;
    PokerMgr::getInstance()->getPokerTypeEquipAttr(idPokerType, vecAttr);
    if (vecAttr.empty()) return true;
    CHECKF(fillAttrRows(vecAttr, false) >= 0);
    return true;
}

Vec2 NodeTipMagic::getRightPos(const Vec2& anchor) {
    Node* pImageViewBg = UIHelper::seekNodeByName(this, "ImageViewBg");
    if (!pImageViewBg) return anchor;
    Vec2 pos = getTipPosInside(anchor, getScaledSize(pImageViewBg));
    // Cancels the background's own offset inside the tip, which the skill path changes when it
    // stretches: a background at y -20 raises the tip by 20.
    pos.y -= pImageViewBg->getPositionY();
    return pos;
}

float NodeTipMagic::getBgHeight() { return getTipBgHeight(this); }
