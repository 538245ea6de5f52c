#pragma once
// Picture names for game ids, with safe fallbacks; card text colours and a few fixed lookups.
//
// Pictures are frames of the sprite-frame cache (the sprite sheets of the interface archive must
// be loaded). Each family has a frame form (the cached frame, null when even the fallback is
// missing) and a name form (ending in FileName). The SmallFirst forms try "res/SmallIcon/%u.png"
// first and otherwise behave like the plain name form.
#include <string>

#include "base/Types.h"

namespace engine {
class SpriteFrame;
}

engine::SpriteFrame* getLookface(unsigned lookface);
std::string getLookfaceFileName(unsigned lookface);

// "item/<icon>.png" with the icon column of the item table; a type missing from the table goes
// straight to the fallback ("item/100001.png" for the frame, "item/10001.png" for the name).
engine::SpriteFrame* getItemIcon(unsigned itemType);
std::string getItemIconFileName(unsigned itemType);
std::string getItemIconFileNameSmallFirst(unsigned itemType);

// "res/BaseMoney/%u.png", then "money/%u.png", else "res/BaseMoney/501.png".
engine::SpriteFrame* getMoneyIcon(unsigned moneyType);
std::string getMoneyIconFileName(unsigned moneyType);
std::string getMoneyIconFileNameSmallFirst(unsigned moneyType);

// "magic/<icon>.png" with the icon column of the skill table; fallback "magic/1.png" for the
// frame and "magic/101.png" (logged) for the name.
engine::SpriteFrame* getMagicIcon(unsigned magicType);
std::string getMagicIconFileName(unsigned magicType);
// "magic/<icon>.png" with the icon number itself, else "magic/101.png" (logged).
std::string getMagicDirectIconFileName(unsigned icon);
// As the direct form, without the log line.
engine::SpriteFrame* getEquipMagicIcon(unsigned icon);
std::string getEquipMagicIconFileName(unsigned icon);

engine::SpriteFrame* getActivityIcon(unsigned id);
std::string getActivityIconFileName(unsigned id);

// Top-list pictures: number type - 100 for types 101..198, else the type itself.
engine::SpriteFrame* getToplistText(unsigned type);
std::string getToplistTextFileName(unsigned type);
engine::SpriteFrame* getToplistIcon(unsigned type);
std::string getToplistIconFileName(unsigned type);

engine::SpriteFrame* getLadderIcon(int group);
std::string getLadderIconFileName(int group);
std::string getLadderTextFileName(int group);

// The colour frame of a card colour (no cache check).
std::string getAttrFrameFileName(int colour);
// The skeleton type of a card's figure: 900 + bossWeapon for the leader card (type 99) with a
// weapon, else the card type.
unsigned GetPokerSpineType(unsigned pokerType, int bossWeapon);
// Text colour of a card colour (POKER_COLOR_TYPE 1..6); any other value gives the neutral one.
engine::Color4B getPokerColor(int pokerColor);
