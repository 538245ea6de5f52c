/*
 * Turns game ids into picture names and cached sprite frames. Ids become file names either
 * directly or through the icon column of a constant table, and the name is then looked up in the
 * sprite-frame cache, with a fixed fallback when it is not there. Most frame forms simply look up
 * the result of their name form, while items and skills have frame forms with fallbacks of their
 * own. Card frames, skeleton types and text colours at the end are plain mappings that touch
 * neither tables nor cache.
 */
#include "Global/IconHelper.h"

#include <cstdio>
#include <initializer_list>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "scene/SpriteFrame.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {
// Columns of the tables read here.
constexpr int kItemTypeIcon = 6;    // item_type.csv "icon"
constexpr int kMagicTypeIcon = 35;  // magic_type.csv "icon"

// The leader card and the first of its skeleton types.
constexpr unsigned kLeaderPokerType = 99;
constexpr unsigned kLeaderSpineBase = 900;

template <typename T>
std::string format(const char* pszFormat, T value) {
    char sz[128];
    snprintf(sz, sizeof(sz), pszFormat, value);
    return sz;
}

SpriteFrame* frameOf(const std::string& strName) {
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(strName);
}

bool isCached(const std::string& strName) { return frameOf(strName) != nullptr; }

// The first candidate the cache knows, else the fallback.
std::string firstCached(std::initializer_list<std::string> candidates, const char* pszFallback) {
    for (const std::string& str : candidates)
        if (isCached(str)) return str;
    return pszFallback;
}

// Type 101 gives 1 and 198 gives 98, while 100 and 199 lie outside the range and stay as they are.
unsigned toplistNumber(unsigned type) { return type >= 101 && type <= 198 ? type - 100 : type; }

// Only resolves the table row to a name; whether the picture is loaded is left to the caller. On
// false strName is untouched, so callers must not use it.
bool itemIconName(unsigned itemType, std::string& strName) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(itemType);
    // Existence is tested before the column is read, so an unknown type never reaches
    // GetDataSingle.
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_item_type, nType)) return false;
    const unsigned icon =
        static_cast<unsigned>(pTables->GetDataSingle(CONST_TABLE_TYPE_item_type, nType, kItemTypeIcon));
    strName = format("item/%u.png", icon);
    return true;
}

// Works like itemIconName on the skill table. pIcon may be null and is written only on success;
// getMagicIconFileName asks for it so that its log line can name the icon.
bool magicIconName(unsigned magicType, std::string& strName, unsigned* pIcon = nullptr) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(magicType);
    if (!pTables->IsExistSingle(CONST_TABLE_TYPE_magic_type, nType)) return false;
    const unsigned icon =
        static_cast<unsigned>(pTables->GetDataSingle(CONST_TABLE_TYPE_magic_type, nType, kMagicTypeIcon));
    strName = format("magic/%u.png", icon);
    if (pIcon) *pIcon = icon;
    return true;
}
}  // namespace

// --- look faces -------------------------------------------------------------------------------

std::string getLookfaceFileName(unsigned lookface) {
    // A list of one candidate: lookface 1234 gives "lookface/1234.png" if cached, else the default
    // face.
    return firstCached({format("lookface/%u.png", lookface)}, "lookface/1001.png");
}

SpriteFrame* getLookface(unsigned lookface) { return frameOf(getLookfaceFileName(lookface)); }

// --- items --------------------------------------------------------------------------------------

SpriteFrame* getItemIcon(unsigned itemType) {
    std::string strName;
    if (!itemIconName(itemType, strName)) return frameOf("item/100001.png");
    return frameOf(firstCached({strName}, "item/100001.png"));
}

std::string getItemIconFileName(unsigned itemType) {
    std::string strName;
    if (!itemIconName(itemType, strName)) return "item/10001.png";
    return firstCached({strName}, "item/10001.png");
}

std::string getItemIconFileNameSmallFirst(unsigned itemType) {
    // The small picture is named after the item type itself, not its icon column, so it is found
    // even for a type without a table row.
    std::string strSmall = format("res/SmallIcon/%u.png", itemType);
    if (isCached(strSmall)) return strSmall;
    return getItemIconFileName(itemType);
}

// --- money --------------------------------------------------------------------------------------

std::string getMoneyIconFileName(unsigned moneyType) {
    // Both folders are tried with the same number: type 7 looks for "res/BaseMoney/7.png", then
    // "money/7.png".
    return firstCached({format("res/BaseMoney/%u.png", moneyType), format("money/%u.png", moneyType)},
                       "res/BaseMoney/501.png");
}

SpriteFrame* getMoneyIcon(unsigned moneyType) { return frameOf(getMoneyIconFileName(moneyType)); }

std::string getMoneyIconFileNameSmallFirst(unsigned moneyType) {
    // The small icon folder is shared with the items, so money and item numbers name pictures in
    // the same place.
    std::string strSmall = format("res/SmallIcon/%u.png", moneyType);
    if (isCached(strSmall)) return strSmall;
    return getMoneyIconFileName(moneyType);
}

// --- skills -------------------------------------------------------------------------------------

SpriteFrame* getMagicIcon(unsigned magicType) {
    std::string strName;
    if (!magicIconName(magicType, strName)) return frameOf("magic/1.png");
    // Falls back without a log line, unlike the name form, and to a different picture.
    return frameOf(firstCached({strName}, "magic/1.png"));
}

std::string getMagicIconFileName(unsigned magicType) {
    std::string strName;
    unsigned icon = 0;
    if (!magicIconName(magicType, strName, &icon)) {
        // The two log lines tell the causes apart: this one means the skill table has no such row,
        // the one below that the row exists but its picture is not in the cache.
        LOG_MSG("can not find idMagicType[%u]", magicType);
        return "magic/101.png";
    }
    if (isCached(strName)) return strName;
    LOG_MSG("can not find magic idIcon[%u]", icon);
    return "magic/101.png";
}

// Takes an icon number, not a skill type; passing a type would skip the table and name the wrong
// picture.
std::string getMagicDirectIconFileName(unsigned icon) {
    std::string strName = format("magic/%u.png", icon);
    if (isCached(strName)) return strName;
    LOG_MSG("can not find magic idIcon[%u]", icon);
    return "magic/101.png";
}

std::string getEquipMagicIconFileName(unsigned icon) {
    return firstCached({format("magic/%u.png", icon)}, "magic/101.png");
}

SpriteFrame* getEquipMagicIcon(unsigned icon) { return frameOf(getEquipMagicIconFileName(icon)); }

// --- activities, top lists, ladder ------------------------------------------------------------

std::string getActivityIconFileName(unsigned id) {
    return firstCached({format("activity/Icon_%u.png", id)}, "activity/Icon_1.png");
}

SpriteFrame* getActivityIcon(unsigned id) { return frameOf(getActivityIconFileName(id)); }

std::string getToplistTextFileName(unsigned type) {
    // The type is reduced before the name is built, so types 3 and 103 share "toplist/Text_3.png".
    return firstCached({format("toplist/Text_%u.png", toplistNumber(type))}, "toplist/Text_1.png");
}

SpriteFrame* getToplistText(unsigned type) { return frameOf(getToplistTextFileName(type)); }

std::string getToplistIconFileName(unsigned type) {
    return firstCached({format("toplist/Icon_%u.png", toplistNumber(type))}, "toplist/Icon_1.png");
}

SpriteFrame* getToplistIcon(unsigned type) { return frameOf(getToplistIconFileName(type)); }

std::string getLadderIconFileName(int group) {
    return firstCached({format("res/Ladder/Ladder_%d.png", group)}, "res/Ladder/Ladder_1.png");
}

SpriteFrame* getLadderIcon(int group) { return frameOf(getLadderIconFileName(group)); }

std::string getLadderTextFileName(int group) {
    return firstCached({format("res/Text/Ladder/%d.png", group)}, "res/Text/Ladder/1.png");
}

// --- fixed lookups ------------------------------------------------------------------------------

std::string getAttrFrameFileName(int colour) {
    // The frame numbers do not follow the colour numbers, so the mapping is spelled out. Values
    // outside 1 to 5 get the plain frame.
    switch (colour) {
        case 1: return "res/ColorFrame/Frame2.png";
        case 2: return "res/ColorFrame/Frame5.png";
        case 3: return "res/ColorFrame/Frame3.png";
        case 4: return "res/ColorFrame/FrameRed.png";
        case 5: return "res/ColorFrame/Frame4.png";
        default: return "res/ColorFrame/Frame.png";
    }
}

unsigned GetPokerSpineType(unsigned pokerType, int bossWeapon) {
    // Both conditions matter: card 99 with weapon 3 gives 903, but with weapon 0 stays 99, and any
    // other card ignores the weapon.
    if (pokerType == kLeaderPokerType && bossWeapon != 0) return kLeaderSpineBase + static_cast<unsigned>(bossWeapon);
    return pokerType;
}

engine::Color4B getPokerColor(int pokerColor) {
    // Filled once: index = card colour, 0 the neutral colour for anything else.
    static const engine::Color4B s_colors[] = {
        engine::Color4B(218, 202, 168, 255),  // none / unknown
        engine::Color4B(131, 131, 131, 255),  // white
        engine::Color4B(91, 241, 18, 255),    // green
        engine::Color4B(31, 213, 232, 255),   // blue
        engine::Color4B(170, 18, 241, 255),   // violet
        engine::Color4B(241, 178, 26, 255),   // orange
        engine::Color4B(232, 209, 51, 255),   // gold
    };
    const int nCount = static_cast<int>(sizeof(s_colors) / sizeof(s_colors[0]));
    // The table has 7 entries, so 6 is the last valid colour; 7, 0 and negative values take entry
    // 0. A new colour added at the end is picked up through nCount.
    return pokerColor > 0 && pokerColor < nCount ? s_colors[pokerColor] : s_colors[0];
}
