/*
 * Builds the tip of a combination skill as a two-column grid of the cards it needs. The skill id
 * is checked against the tables first, then the layout is loaded and each requirement column of
 * the skill's row is split into a card type and a count. The layout's own row takes the first
 * requirement and is cloned for the others. The same routine fills each row and compares the need
 * with what the player holds and has in the fight group. At the end the background is stretched to
 * the number of grid lines.
 */
#include "SceneMain/Tip/NodeTipTogetherDetail.h"

#include <algorithm>
#include <new>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TextFormat.h"
#include "Global/UIHelper.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Tip/TipLayout.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Columns 2 to 5 of a magic_type row hold one requirement each, so a skill can name up to four
// cards.
constexpr int kMagicColumnNeed1 = 2;
constexpr int kMagicColumnNeedLast = 5;
// A requirement is packed as count x 10000 + card type: 30045 asks for three cards of type 45.
constexpr int kNeedTypeUnit = 10000;
constexpr int kTextNeed = 96;
constexpr int kTextNotOwned = 97;
constexpr int kTextNotInGroup = 98;
constexpr int kTextInGroup = 99;
const Color4B kRed(255, 0, 0, 255);
const Color4B kOrange(255, 165, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
}  // namespace

NodeTipTogetherDetail* NodeTipTogetherDetail::createWithMagicType(uint32_t idMagicType) {
    NodeTipTogetherDetail* pTip = new (std::nothrow) NodeTipTogetherDetail();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithMagicType(idMagicType));
}

bool NodeTipTogetherDetail::fillRow(Node* pRow, int nIndex, uint32_t idPokerType, int nCount, float fBaseHeight) {
    CHECKF(nIndex >= 1 && nIndex <= 6);
    CHECKF(idPokerType && nCount > 0);
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idPokerType);
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_poker_type, nType));
    const Size sizeRow = pRow->getContentSize();
    // Odd rows stand one row width left of x 0, even rows at x 0, and the integer division moves
    // down one line after every second row. Index 3 gives (3 - 1) / 2 = 1: left column, one row
    // height below the base.
    pRow->setPosition(Vec2(nIndex % 2 == 1 ? -sizeRow.width : 0,
                           fBaseHeight - sizeRow.height * static_cast<float>((nIndex - 1) / 2)));

    const int nColor = static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_color));
    UIHelper::setImageViewTexturePlist(pRow, "ImageViewFrameBg", FormatTableText("res/ColorFrame/ColorFrameBg%d.png", nColor));
    UIHelper::setImageViewTexturePlist(pRow, "ImageViewFrame", FormatTableText("res/ColorFrame/Frame%d.png", nColor));
    auto* pImageViewIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewIcon"));
    CHECKF(pImageViewIcon);
    pImageViewIcon->loadTexture(getLookfaceFileName(idPokerType), ui::TextureResType::PLIST);
    // The comparison is strict: a resolve price of 5999 gets no star, 6000 does.
    if (pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_resolve_price) > 5999) {
        SpineModel* pSpineStar = addPokerStar(pImageViewIcon);
        CHECKF(pSpineStar);
    }

    const std::string strName = pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, nType, POKER_TYPE_DATA_name);
    UIHelper::setStringText(pRow, "TextPokerNeed", FormatTableText(ReadConfigText(kTextNeed), strName, nCount));
    UIHelper::setTextColor(pRow, "TextPokerNeed", getPokerColor(nColor));

    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    // Cards of this type in the group picked by the user's fight_index attribute. The number, the
    // status text and the number's colour below all depend on it.
    const int f = pPokerMgr->getPokerTypeFightCount(
        idPokerType, static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index)));
    UIHelper::setStringTextBMFont(pRow, "TextBMFont", f > 0 ? std::to_string(f) : "");
    // Ownership is tested before the group, so a card that is not held reads as such whatever f
    // is. One card in the group is enough for the green status, even when nCount is higher.
    if (pPokerMgr->getPokerTypeHaveCount(idPokerType) <= 0) {
        UIHelper::setStringText(pRow, "TextPokerStatus", ReadConfigText(kTextNotOwned));
        UIHelper::setTextColor(pRow, "TextPokerStatus", kRed);
    } else if (f <= 0) {
        UIHelper::setStringText(pRow, "TextPokerStatus", ReadConfigText(kTextNotInGroup));
        UIHelper::setTextColor(pRow, "TextPokerStatus", kOrange);
    } else {
        UIHelper::setStringText(pRow, "TextPokerStatus", ReadConfigText(kTextInGroup));
        UIHelper::setTextColor(pRow, "TextPokerStatus", kGreen);
    }
    if (Node* pCount = UIHelper::seekNodeByName(pRow, "TextBMFont")) {
        // The number is measured against the full need, unlike the status: with three needed and
        // two in the group, a red 2 stands beside a green status.
        const Color4B& color = f >= nCount ? kGreen : kRed;
        pCount->setColor(Color3B(color.r, color.g, color.b));
    }
    return true;
}

bool NodeTipTogetherDetail::initWithMagicType(uint32_t idMagicType) {
    CHECKF(idMagicType);
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nMagic = static_cast<int>(idMagicType);
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_magic_type, nMagic));
    // The id is fully checked before Node::init and the layout, so a wrong skill fails without
    // loading anything.
    CHECKF(PokerMgr::getInstance()->IsComboMagic(idMagicType));
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipTogetherDetail"));

    Node* pLayoutPoker = UIHelper::seekNodeByName(this, "LayoutPoker");
    CHECKF(pLayoutPoker && pLayoutPoker->getParent());
    Node* pParent = pLayoutPoker->getParent();
    const float fBaseHeight = pLayoutPoker->getPositionY();
    int nRows = 0;
    for (int nColumn = kMagicColumnNeed1; nColumn <= kMagicColumnNeedLast; ++nColumn) {
        const int64_t v = pTables->GetDataSingle(CONST_TABLE_TYPE_magic_type, nMagic, nColumn);
        // The first requirement is mandatory: a 0 in column 2 is not skipped but reaches fillRow
        // as type 0, which fails the whole tip. Columns 3 to 5 may be empty.
        if (nColumn != kMagicColumnNeed1 && v <= 0) continue;
        const uint32_t idPokerType = static_cast<uint32_t>(v % kNeedTypeUnit);
        // A plain type without a count part means one card: 45 / 10000 is 0 and is raised to 1.
        const int nCount = std::max(static_cast<int>(v / kNeedTypeUnit), 1);
        const int nIndex = nColumn - kMagicColumnNeed1 + 1;
        Node* pRow = pLayoutPoker;
        if (nIndex > 1) {
            pRow = ui::cloneNode(pLayoutPoker);
            CHECKF(pRow);
            // Clones join the layout row's own parent, so the positions set in fillRow mean the
            // same for all rows.
            pParent->addChild(pRow);
        }
        CHECKF(fillRow(pRow, nIndex, idPokerType, nCount, fBaseHeight));
        ++nRows;
    }
    Node* pImageViewBg = UIHelper::seekNodeByName(this, "ImageViewBg");
    CHECKF(pImageViewBg);
    const Size sizeBg = pImageViewBg->getContentSize();
    // The background's height in the layout counts as one grid line. Three rows need (3 + 1) / 2 =
    // 2 lines and double it; four rows need two as well.
    pImageViewBg->setContentSize(Size(sizeBg.width, sizeBg.height * static_cast<float>((nRows + 1) / 2)));
    return true;
}

float NodeTipTogetherDetail::getBgHeight() { return getTipBgHeight(this); }
