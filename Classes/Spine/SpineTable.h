#pragma once
// Columns of the skeleton table "spine_type.csv" (table 1) read by the skeleton models.
namespace spine_table {
constexpr int kName = 1;
constexpr int kJson = 2;
constexpr int kAtlas = 3;
constexpr int kScale = 4;
constexpr int kPreload = 5;
constexpr int kForever = 6;
// Animation n (1 idle, 2..5 attack 1..4) plays the name in column n + 6.
constexpr int kActionBase = 6;
constexpr int kEffect1 = 12;
constexpr int kEffect1Order = 13;
constexpr int kEffect2 = 15;
constexpr int kEffect2Order = 16;
constexpr int kSpriteAnimate = 18;
constexpr int kAnimateDelay = 19;
}  // namespace spine_table
