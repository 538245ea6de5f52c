/*
 * Static descriptions of the CSV data tables: for each table, an array gives every column's type,
 * zero-based position and name, and one row of CONST_TABLE_INFOS ties that array to a table id, a
 * kind of index, two key column numbers, a file name and a column count. Nothing is read or parsed
 * here; the data is constant and lives as long as the program, so pointers to the column arrays
 * stay good. The arrays are private to this file and are reached through the rows of
 * CONST_TABLE_INFOS. A column's entry must agree with the CSV layout, since its type and position
 * describe the cell there.
 */
#include "ConstTable/ConstTableDef.h"

#include <cstddef>

namespace {

// Takes the array by reference so that the compiler deduces N from its declared length:
// FIELDS_audio gives 3 and FIELDS_magic_type gives 46. A plain pointer has no length to deduce and
// does not compile here, so a count cannot be taken by mistake from an array that has already
// decayed. Because each row of CONST_TABLE_INFOS calls this on its own column array, adding or
// removing a column changes the count with no second number to edit. The parameter has no name
// because only its type matters.
template <size_t N>
constexpr int countOf(const FIELD_INFO (&)[N]) {
    // N is a size_t while the result is an int, the type that ConstTable's reads also use for
    // column numbers, so the conversion is spelled out. The longest array here has 46 entries, far
    // inside the range of int. The count is one more than the last position: 46 columns are
    // numbered 0 to 45.
    return static_cast<int>(N);
}

// 0 "audio.csv"
const FIELD_INFO FIELDS_audio[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "preload"},
    {FIELD_TYPE_str, 2, "filename"},
};

// 1 "spine_type.csv"
const FIELD_INFO FIELDS_spine_type[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_str, 2, "json"},
    {FIELD_TYPE_str, 3, "atlas"},
    {FIELD_TYPE_int, 4, "scale"},
    {FIELD_TYPE_int, 5, "preload"},
    {FIELD_TYPE_int, 6, "forever"},
    {FIELD_TYPE_str, 7, "action_idle"},
    {FIELD_TYPE_str, 8, "action_atk1"},
    {FIELD_TYPE_str, 9, "action_atk2"},
    {FIELD_TYPE_str, 10, "action_atk3"},
    {FIELD_TYPE_str, 11, "action_atk4"},
    {FIELD_TYPE_str, 12, "effect1"},
    {FIELD_TYPE_int, 13, "effect1_order"},
    {FIELD_TYPE_int, 14, "effect1_scale"},
    {FIELD_TYPE_str, 15, "effect2"},
    {FIELD_TYPE_int, 16, "effect2_order"},
    {FIELD_TYPE_int, 17, "effect2_scale"},
    {FIELD_TYPE_int, 18, "sprite_animate"},
    {FIELD_TYPE_int, 19, "animate_delay"},
};

// 2 "config.csv"
const FIELD_INFO FIELDS_config[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_int, 1, "data"},
    {FIELD_TYPE_str, 2, "comment"},
};

// 3 "config_text.csv"
const FIELD_INFO FIELDS_config_text[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "text"},
};

// 4 "lev_exp.csv"
const FIELD_INFO FIELDS_lev_exp[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_int, 1, "lev"},
    {FIELD_TYPE_int, 2, "exp"},
};

// 5 "peifang_type.csv"
const FIELD_INFO FIELDS_peifang_type[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "award_itemtype"},
    {FIELD_TYPE_int, 2, "award_itemnum"},
    {FIELD_TYPE_int, 3, "spend_itemtype1"},
    {FIELD_TYPE_int, 4, "spend_itemnum1"},
    {FIELD_TYPE_int, 5, "spend_itemtype2"},
    {FIELD_TYPE_int, 6, "spend_itemnum2"},
    {FIELD_TYPE_int, 7, "spend_itemtype3"},
    {FIELD_TYPE_int, 8, "spend_itemnum3"},
    {FIELD_TYPE_int, 9, "spend_itemtype4"},
    {FIELD_TYPE_int, 10, "spend_itemnum4"},
    {FIELD_TYPE_int, 11, "cost_money_type"},
    {FIELD_TYPE_int, 12, "cost_price"},
};

// 6 "frame_animate.csv"
const FIELD_INFO FIELDS_frame_animate[] = {
    {FIELD_TYPE_int, 0, "id"},          {FIELD_TYPE_str, 1, "frame_name"},
    {FIELD_TYPE_int, 2, "frame_beg"},   {FIELD_TYPE_int, 3, "frame_end"},
    {FIELD_TYPE_int, 4, "frame_time"},  {FIELD_TYPE_int, 5, "loops"},
    {FIELD_TYPE_int, 6, "end_restore"}, {FIELD_TYPE_int, 7, "scale"},
    {FIELD_TYPE_int, 8, "delay_start"}, {FIELD_TYPE_int, 9, "limit_execute"},
};

// 7 "server_list.csv"
const FIELD_INFO FIELDS_server_list[] = {
    {FIELD_TYPE_int, 0, "id"},  {FIELD_TYPE_str, 1, "short_name"}, {FIELD_TYPE_str, 2, "name"},
    {FIELD_TYPE_str, 3, "ip"},  {FIELD_TYPE_int, 4, "port"},       {FIELD_TYPE_int, 5, "open_time"},
    {FIELD_TYPE_int, 6, "new"}, {FIELD_TYPE_int, 7, "mask"},       {FIELD_TYPE_str, 8, "explain"},
};

// 8 "poker_type.csv"
const FIELD_INFO FIELDS_poker_type[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "color"},
    {FIELD_TYPE_int, 3, "max_star"},
    {FIELD_TYPE_int, 4, "grow"},
    {FIELD_TYPE_int, 5, "base_score"},
    {FIELD_TYPE_int, 6, "magic1"},
    {FIELD_TYPE_int, 7, "magic2"},
    {FIELD_TYPE_int, 8, "magic3"},
    {FIELD_TYPE_int, 9, "equip_atk"},
    {FIELD_TYPE_int, 10, "equip_def"},
    {FIELD_TYPE_int, 11, "equip_dodge"},
    {FIELD_TYPE_int, 12, "equip_king"},
    {FIELD_TYPE_int, 13, "equip_luck"},
    {FIELD_TYPE_int, 14, "resolve_price"},
    {FIELD_TYPE_int, 15, "lottery_weight"},
    {FIELD_TYPE_int, 16, "holy_base_price"},
    {FIELD_TYPE_int, 17, "spine_type"},
    {FIELD_TYPE_int, 18, "equip_icon"},
    {FIELD_TYPE_str, 19, "equip_name"},
    {FIELD_TYPE_str, 20, "equip_text"},
    {FIELD_TYPE_str, 21, "slogan"},
    {FIELD_TYPE_str, 22, "explain"},
    {FIELD_TYPE_str, 23, "grade"},
    {FIELD_TYPE_int, 24, "grow_book"},
    {FIELD_TYPE_str, 25, "lottery_text"},
    {FIELD_TYPE_int, 26, "open_flag"},
    {FIELD_TYPE_int, 27, "come_from_id"},
    {FIELD_TYPE_str, 28, "come_from_name"},
    {FIELD_TYPE_int, 29, "create_count"},
};

// 9 "poker_strengthen_type.csv"
const FIELD_INFO FIELDS_poker_strengthen_type[] = {
    {FIELD_TYPE_int, 0, "lev"},     {FIELD_TYPE_int, 1, "effect"}, {FIELD_TYPE_int, 2, "percent"},
    {FIELD_TYPE_int, 3, "ore1"},    {FIELD_TYPE_int, 4, "ore2"},   {FIELD_TYPE_int, 5, "ore3"},
    {FIELD_TYPE_int, 6, "ore4"},    {FIELD_TYPE_int, 7, "ore5"},   {FIELD_TYPE_int, 8, "gem1"},
    {FIELD_TYPE_int, 9, "gem2"},    {FIELD_TYPE_int, 10, "gem3"},  {FIELD_TYPE_int, 11, "gem4"},
    {FIELD_TYPE_int, 12, "gem5"},   {FIELD_TYPE_int, 13, "soul1"}, {FIELD_TYPE_int, 14, "soul2"},
    {FIELD_TYPE_int, 15, "soul3"},  {FIELD_TYPE_int, 16, "soul4"}, {FIELD_TYPE_int, 17, "soul5"},
    {FIELD_TYPE_int, 18, "statue"}, {FIELD_TYPE_int, 19, "adva1"}, {FIELD_TYPE_int, 20, "adva2"},
};

// 10 "strengthen_succ_type.csv"
const FIELD_INFO FIELDS_strengthen_succ_type[] = {
    {FIELD_TYPE_int, 0, "add_percent"},
    {FIELD_TYPE_int, 1, "price"},
};

// 11 "magic_type.csv"
const FIELD_INFO FIELDS_magic_type[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "need_pokertype1"},
    {FIELD_TYPE_int, 3, "need_pokertype2"},
    {FIELD_TYPE_int, 4, "need_pokertype3"},
    {FIELD_TYPE_int, 5, "need_pokertype4"},
    {FIELD_TYPE_int, 6, "need_pokertype5"},
    {FIELD_TYPE_int, 7, "need_pokertype6"},
    {FIELD_TYPE_int, 8, "passive_atk"},
    {FIELD_TYPE_int, 9, "passive_def"},
    {FIELD_TYPE_int, 10, "passive_dodge"},
    {FIELD_TYPE_int, 11, "passive_king"},
    {FIELD_TYPE_int, 12, "passive_luck"},
    {FIELD_TYPE_int, 13, "condition1_type"},
    {FIELD_TYPE_int, 14, "condition1_data"},
    {FIELD_TYPE_int, 15, "condition2_type"},
    {FIELD_TYPE_int, 16, "condition2_data"},
    {FIELD_TYPE_int, 17, "cost_type"},
    {FIELD_TYPE_int, 18, "cost_data"},
    {FIELD_TYPE_int, 19, "rate"},
    {FIELD_TYPE_int, 20, "count"},
    {FIELD_TYPE_int, 21, "damage_type"},
    {FIELD_TYPE_int, 22, "damage_data"},
    {FIELD_TYPE_int, 23, "addition_atk"},
    {FIELD_TYPE_int, 24, "addition_def"},
    {FIELD_TYPE_int, 25, "addition_dodge"},
    {FIELD_TYPE_int, 26, "addition_king"},
    {FIELD_TYPE_int, 27, "addition_luck"},
    {FIELD_TYPE_int, 28, "seal_type"},
    {FIELD_TYPE_int, 29, "seal_data"},
    {FIELD_TYPE_int, 30, "seal_except_data"},
    {FIELD_TYPE_int, 31, "weak_flag"},
    {FIELD_TYPE_int, 32, "recover_type"},
    {FIELD_TYPE_int, 33, "recover_data"},
    {FIELD_TYPE_int, 34, "recover_target"},
    {FIELD_TYPE_int, 35, "icon"},
    {FIELD_TYPE_int, 36, "play_action_index"},
    {FIELD_TYPE_int, 37, "play_effect_index"},
    {FIELD_TYPE_str, 38, "detail"},
    {FIELD_TYPE_int, 39, "add_src_point"},
    {FIELD_TYPE_int, 40, "add_src_attr"},
    {FIELD_TYPE_int, 41, "add_tar_point"},
    {FIELD_TYPE_int, 42, "add_tar_attr"},
    {FIELD_TYPE_int, 43, "add_limit_point"},
    {FIELD_TYPE_int, 44, "after_action_type"},
    {FIELD_TYPE_int, 45, "after_action_data"},
};

// 12 "item_type.csv"
const FIELD_INFO FIELDS_item_type[] = {
    {FIELD_TYPE_int, 0, "type_id"}, {FIELD_TYPE_str, 1, "name"},     {FIELD_TYPE_int, 2, "color"},
    {FIELD_TYPE_int, 3, "action"},  {FIELD_TYPE_int, 4, "monopoly"}, {FIELD_TYPE_int, 5, "data"},
    {FIELD_TYPE_int, 6, "icon"},    {FIELD_TYPE_str, 7, "detail"},
};

// 13 "shop_goods.csv"
const FIELD_INFO FIELDS_shop_goods[] = {
    {FIELD_TYPE_int, 0, "id"},          {FIELD_TYPE_int, 1, "shop_type"},   {FIELD_TYPE_int, 2, "goods_type"},
    {FIELD_TYPE_int, 3, "goods_num"},   {FIELD_TYPE_int, 4, "spend_type1"}, {FIELD_TYPE_int, 5, "spend_num1"},
    {FIELD_TYPE_int, 6, "spend_type2"}, {FIELD_TYPE_int, 7, "spend_num2"},
};

// 14 "shop_black.csv"
const FIELD_INFO FIELDS_shop_black[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "need_temp"},
    {FIELD_TYPE_int, 2, "first_cost_type1"},
    {FIELD_TYPE_int, 3, "first_cost_num1"},
    {FIELD_TYPE_int, 4, "first_cost_type2"},
    {FIELD_TYPE_int, 5, "first_cost_num2"},
    {FIELD_TYPE_int, 6, "first_award_type"},
    {FIELD_TYPE_int, 7, "first_award_num"},
    {FIELD_TYPE_int, 8, "second_cost_type1"},
    {FIELD_TYPE_int, 9, "second_cost_num1"},
    {FIELD_TYPE_int, 10, "second_cost_type2"},
    {FIELD_TYPE_int, 11, "second_cost_num2"},
    {FIELD_TYPE_int, 12, "second_award_type"},
    {FIELD_TYPE_int, 13, "second_award_num"},
    {FIELD_TYPE_int, 14, "third_cost_type1"},
    {FIELD_TYPE_int, 15, "third_cost_num1"},
    {FIELD_TYPE_int, 16, "third_cost_type2"},
    {FIELD_TYPE_int, 17, "third_cost_num2"},
    {FIELD_TYPE_int, 18, "third_award_type"},
    {FIELD_TYPE_int, 19, "third_award_num"},
    {FIELD_TYPE_int, 20, "extra_award_type1"},
    {FIELD_TYPE_int, 21, "extra_award_num1"},
    {FIELD_TYPE_int, 22, "extra_award_type2"},
    {FIELD_TYPE_int, 23, "extra_award_num2"},
};

// 15 "name_library.csv"
const FIELD_INFO FIELDS_name_library[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "name"},
};

// 16 "smelt_temp_type.csv"
const FIELD_INFO FIELDS_smelt_temp[] = {
    {FIELD_TYPE_int, 0, "temp"},           {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "time_base"},      {FIELD_TYPE_int, 3, "monster_rate"},
    {FIELD_TYPE_int, 4, "up_temp_range"},  {FIELD_TYPE_int, 5, "empty"},
    {FIELD_TYPE_int, 6, "monster_ore1"},   {FIELD_TYPE_int, 7, "monster_ore2"},
    {FIELD_TYPE_int, 8, "monster_ore3"},   {FIELD_TYPE_int, 9, "monster_ore4"},
    {FIELD_TYPE_int, 10, "monster_ore5"},  {FIELD_TYPE_int, 11, "monster_gem1"},
    {FIELD_TYPE_int, 12, "monster_gem2"},  {FIELD_TYPE_int, 13, "monster_gem3"},
    {FIELD_TYPE_int, 14, "monster_gem4"},  {FIELD_TYPE_int, 15, "monster_gem5"},
    {FIELD_TYPE_int, 16, "monster_soul1"}, {FIELD_TYPE_int, 17, "monster_soul2"},
    {FIELD_TYPE_int, 18, "monster_soul3"}, {FIELD_TYPE_int, 19, "monster_soul4"},
    {FIELD_TYPE_int, 20, "monster_soul5"}, {FIELD_TYPE_int, 21, "monster_statue"},
    {FIELD_TYPE_int, 22, "monster_adva1"}, {FIELD_TYPE_int, 23, "monster_adva2"},
};

// 17 "smelt_ore_type.csv"
const FIELD_INFO FIELDS_smelt_ore[] = {
    {FIELD_TYPE_int, 0, "ore"},
    {FIELD_TYPE_int, 1, "time_param"},
};

// 18 "smelt_speedup.csv"
const FIELD_INFO FIELDS_smelt_speedup[] = {
    {FIELD_TYPE_int, 0, "left_second"},
    {FIELD_TYPE_int, 1, "need_bomb"},
};

// 19 "instance.csv"
const FIELD_INFO FIELDS_instance[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "mode"},
    {FIELD_TYPE_int, 2, "chapter"},
    {FIELD_TYPE_int, 3, "pass"},
    {FIELD_TYPE_int, 4, "open_score"},
    {FIELD_TYPE_int, 5, "init_cost_money"},
    {FIELD_TYPE_int, 6, "auto_add_money"},
    {FIELD_TYPE_int, 7, "auto_add_exp"},
    {FIELD_TYPE_int, 8, "fight_waiting_time"},
    {FIELD_TYPE_str, 9, "fight_award_cmd"},
    {FIELD_TYPE_int, 10, "searching_init_time"},
    {FIELD_TYPE_int, 11, "searching_time"},
    {FIELD_TYPE_int, 12, "searching_award_action"},
    {FIELD_TYPE_int, 13, "monster_id"},
    {FIELD_TYPE_str, 14, "chapter_name"},
    {FIELD_TYPE_str, 15, "chapter_csb_name"},
    {FIELD_TYPE_str, 16, "chapter_detail"},
    {FIELD_TYPE_int, 17, "drop_poker_type1"},
    {FIELD_TYPE_int, 18, "drop_poker_weight1"},
    {FIELD_TYPE_int, 19, "drop_poker_type2"},
    {FIELD_TYPE_int, 20, "drop_poker_weight2"},
    {FIELD_TYPE_int, 21, "drop_poker_type3"},
    {FIELD_TYPE_int, 22, "drop_poker_weight3"},
    {FIELD_TYPE_int, 23, "battle_id"},
    {FIELD_TYPE_int, 24, "battle_hue"},
};

// 20 "main_hint.csv"
const FIELD_INFO FIELDS_main_hint[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "text"},
};

// 21 "monster_dialog.csv"
const FIELD_INFO FIELDS_monster_dialog[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "spine_type"},
    {FIELD_TYPE_int, 2, "sentence_type1"},
    {FIELD_TYPE_str, 3, "sentence_text1"},
    {FIELD_TYPE_int, 4, "sentence_type2"},
    {FIELD_TYPE_str, 5, "sentence_text2"},
    {FIELD_TYPE_int, 6, "sentence_type3"},
    {FIELD_TYPE_str, 7, "sentence_text3"},
    {FIELD_TYPE_int, 8, "sentence_type4"},
    {FIELD_TYPE_str, 9, "sentence_text4"},
    {FIELD_TYPE_int, 10, "sentence_type5"},
    {FIELD_TYPE_str, 11, "sentence_text5"},
};

// 22 "money_info.csv"
const FIELD_INFO FIELDS_money_info[] = {
    {FIELD_TYPE_int, 0, "type"},         {FIELD_TYPE_int, 1, "color"},           {FIELD_TYPE_str, 2, "money_name"},
    {FIELD_TYPE_str, 3, "money_detail"}, {FIELD_TYPE_str, 4, "not_enough_hint"},
};

// 23 "pay_config.csv"
const FIELD_INFO FIELDS_pay_config[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "rmb"},
    {FIELD_TYPE_int, 3, "vas"},
    {FIELD_TYPE_int, 4, "free_vas"},
    {FIELD_TYPE_str, 5, "free_des"},
    {FIELD_TYPE_int, 6, "fisrt_free_vas"},
    {FIELD_TYPE_str, 7, "fisrt_free_des"},
    {FIELD_TYPE_int, 8, "month_card"},
    {FIELD_TYPE_int, 9, "icon_item_type"},
    {FIELD_TYPE_int, 10, "hot"},
};

// 24 "monster_type.csv"
const FIELD_INFO FIELDS_monster_type[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "score"},
    {FIELD_TYPE_int, 3, "atk"},
    {FIELD_TYPE_int, 4, "def"},
    {FIELD_TYPE_int, 5, "dodge"},
    {FIELD_TYPE_int, 6, "king"},
    {FIELD_TYPE_int, 7, "luck"},
    {FIELD_TYPE_int, 8, "magic_type1"},
    {FIELD_TYPE_int, 9, "magic_type2"},
    {FIELD_TYPE_int, 10, "magic_type3"},
    {FIELD_TYPE_int, 11, "magic_type4"},
    {FIELD_TYPE_int, 12, "magic_type5"},
    {FIELD_TYPE_int, 13, "spine_type1"},
    {FIELD_TYPE_int, 14, "spine_type2"},
    {FIELD_TYPE_int, 15, "spine_type3"},
    {FIELD_TYPE_int, 16, "spine_type4"},
    {FIELD_TYPE_int, 17, "spine_type5"},
    {FIELD_TYPE_int, 18, "spine_type6"},
    {FIELD_TYPE_int, 19, "spine_type7"},
    {FIELD_TYPE_int, 20, "spine_type8"},
    {FIELD_TYPE_int, 21, "spine_type9"},
    {FIELD_TYPE_int, 22, "spine_type10"},
    {FIELD_TYPE_int, 23, "spine_type11"},
    {FIELD_TYPE_int, 24, "spine_type12"},
    {FIELD_TYPE_int, 25, "spine_type13"},
    {FIELD_TYPE_int, 26, "spine_type14"},
    {FIELD_TYPE_int, 27, "spine_type15"},
    {FIELD_TYPE_int, 28, "spine_type16"},
    {FIELD_TYPE_int, 29, "spine_type17"},
    {FIELD_TYPE_int, 30, "spine_type18"},
    {FIELD_TYPE_int, 31, "spine_type19"},
    {FIELD_TYPE_int, 32, "spine_type20"},
    {FIELD_TYPE_int, 33, "spine_type21"},
    {FIELD_TYPE_int, 34, "spine_type22"},
    {FIELD_TYPE_int, 35, "spine_type23"},
    {FIELD_TYPE_int, 36, "spine_type24"},
    {FIELD_TYPE_int, 37, "spine_type25"},
};

// 25 "achivement_type.csv"
const FIELD_INFO FIELDS_achivement[] = {
    {FIELD_TYPE_int, 0, "id"},         {FIELD_TYPE_int, 1, "type"},       {FIELD_TYPE_int, 2, "next_id"},
    {FIELD_TYPE_int, 3, "need_point"}, {FIELD_TYPE_int, 4, "award_type"}, {FIELD_TYPE_int, 5, "award_num"},
    {FIELD_TYPE_str, 6, "comment"},
};

// 26 "prizes.csv"
const FIELD_INFO FIELDS_prizes[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "sort"},
    {FIELD_TYPE_int, 2, "type"},
    {FIELD_TYPE_int, 3, "num"},
};

// 27 "mail_tips.csv"
const FIELD_INFO FIELDS_mail_tips[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "title"},
    {FIELD_TYPE_str, 2, "comment"},
    {FIELD_TYPE_str, 3, "signature"},
};

// 28 "activities.csv"
const FIELD_INFO FIELDS_activity[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_int, 1, "type"},
    {FIELD_TYPE_int, 2, "award_type"},
    {FIELD_TYPE_int, 3, "time_type"},
    {FIELD_TYPE_int, 4, "begin_time"},
    {FIELD_TYPE_int, 5, "end_time"},
    {FIELD_TYPE_int, 6, "activite_time"},
    {FIELD_TYPE_int, 7, "close_time"},
    {FIELD_TYPE_int, 8, "begin_action"},
    {FIELD_TYPE_int, 9, "end_action"},
    {FIELD_TYPE_int, 10, "param1"},
    {FIELD_TYPE_int, 11, "param2"},
    {FIELD_TYPE_int, 12, "server_group"},
    {FIELD_TYPE_int, 13, "server_line"},
    {FIELD_TYPE_str, 14, "title"},
    {FIELD_TYPE_str, 15, "comment"},
};

// 29 "activities_award.csv"
const FIELD_INFO FIELDS_activity_award[] = {
    {FIELD_TYPE_int, 0, "id"},           {FIELD_TYPE_int, 1, "type"},         {FIELD_TYPE_int, 2, "sort"},
    {FIELD_TYPE_int, 3, "need_point"},   {FIELD_TYPE_int, 4, "need_param"},   {FIELD_TYPE_int, 5, "mask_index"},
    {FIELD_TYPE_str, 6, "comment"},      {FIELD_TYPE_int, 7, "award_type1"},  {FIELD_TYPE_int, 8, "award_num1"},
    {FIELD_TYPE_int, 9, "award_type2"},  {FIELD_TYPE_int, 10, "award_num2"},  {FIELD_TYPE_int, 11, "award_type3"},
    {FIELD_TYPE_int, 12, "award_num3"},  {FIELD_TYPE_int, 13, "award_type4"}, {FIELD_TYPE_int, 14, "award_num4"},
    {FIELD_TYPE_int, 15, "award_type5"}, {FIELD_TYPE_int, 16, "award_num5"},  {FIELD_TYPE_int, 17, "award_type6"},
    {FIELD_TYPE_int, 18, "award_num6"},
};

// 30 "channel.csv"
const FIELD_INFO FIELDS_channel[] = {
    {FIELD_TYPE_str, 0, "id"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_str, 2, "update_url"},
    {FIELD_TYPE_int, 3, "min_svn"},
    {FIELD_TYPE_str, 4, "qq_info"},
    {FIELD_TYPE_int, 5, "weixin"},
    {FIELD_TYPE_str, 6, "tel"},
    {FIELD_TYPE_int, 7, "web"},
    {FIELD_TYPE_int, 8, "mask"},
    {FIELD_TYPE_int, 9, "login_show_cps"},
    {FIELD_TYPE_int, 10, "login_show_sdk"},
    {FIELD_TYPE_int, 11, "login_show_visitor"},
    {FIELD_TYPE_str, 12, "login_text_sdk"},
    {FIELD_TYPE_str, 13, "head_cps"},
    {FIELD_TYPE_str, 14, "head_sdk"},
    {FIELD_TYPE_str, 15, "head_visitor"},
    {FIELD_TYPE_str, 16, "cps_reg_url"},
    {FIELD_TYPE_str, 17, "pay_id1_name"},
    {FIELD_TYPE_str, 18, "pay_id2_name"},
    {FIELD_TYPE_str, 19, "pay_id3_name"},
    {FIELD_TYPE_str, 20, "pay_id4_name"},
    {FIELD_TYPE_str, 21, "pay_id5_name"},
    {FIELD_TYPE_str, 22, "pay_id6_name"},
    {FIELD_TYPE_str, 23, "pay_id7_name"},
    {FIELD_TYPE_str, 24, "pay_id8_name"},
    {FIELD_TYPE_str, 25, "pay_id1_view"},
    {FIELD_TYPE_str, 26, "pay_id2_view"},
    {FIELD_TYPE_str, 27, "pay_id3_view"},
    {FIELD_TYPE_str, 28, "pay_id4_view"},
    {FIELD_TYPE_str, 29, "pay_id5_view"},
    {FIELD_TYPE_str, 30, "pay_id6_view"},
    {FIELD_TYPE_str, 31, "pay_id7_view"},
    {FIELD_TYPE_str, 32, "pay_id8_view"},
};

// 31 "word_filter.csv"
const FIELD_INFO FIELDS_word_filter[] = {
    {FIELD_TYPE_int, 0, "id"},
    {FIELD_TYPE_str, 1, "text"},
};

// 32 "poker_heart.csv"
const FIELD_INFO FIELDS_poker_heart[] = {
    {FIELD_TYPE_int, 0, "poker_type"},  {FIELD_TYPE_int, 1, "floor"},           {FIELD_TYPE_int, 2, "monster_id"},
    {FIELD_TYPE_int, 3, "cost_type1"},  {FIELD_TYPE_int, 4, "cost_num1"},       {FIELD_TYPE_int, 5, "cost_type2"},
    {FIELD_TYPE_int, 6, "cost_num2"},   {FIELD_TYPE_int, 7, "cost_type3"},      {FIELD_TYPE_int, 8, "cost_num3"},
    {FIELD_TYPE_int, 9, "cost_type4"},  {FIELD_TYPE_int, 10, "cost_num4"},      {FIELD_TYPE_int, 11, "cost_type5"},
    {FIELD_TYPE_int, 12, "cost_num5"},  {FIELD_TYPE_int, 13, "cost_type6"},     {FIELD_TYPE_int, 14, "cost_num6"},
    {FIELD_TYPE_int, 15, "cost_type7"}, {FIELD_TYPE_int, 16, "cost_num7"},      {FIELD_TYPE_int, 17, "cost_type8"},
    {FIELD_TYPE_int, 18, "cost_num8"},  {FIELD_TYPE_int, 19, "rand_attr_type"}, {FIELD_TYPE_int, 20, "rand_attr_value"},
};

// 33 "guide.csv"
const FIELD_INFO FIELDS_guide[] = {
    {FIELD_TYPE_int, 0, "id"},           {FIELD_TYPE_int, 1, "next_id"},       {FIELD_TYPE_str, 2, "comment"},
    {FIELD_TYPE_int, 3, "need_mask"},    {FIELD_TYPE_int, 4, "need_bit"},      {FIELD_TYPE_int, 5, "set_mask"},
    {FIELD_TYPE_int, 6, "set_bit"},      {FIELD_TYPE_int, 7, "invalid"},       {FIELD_TYPE_int, 8, "ex_action"},
    {FIELD_TYPE_int, 9, "click"},        {FIELD_TYPE_int, 10, "target_width"}, {FIELD_TYPE_int, 11, "target_height"},
    {FIELD_TYPE_int, 12, "target_x"},    {FIELD_TYPE_int, 13, "target_y"},     {FIELD_TYPE_int, 14, "hand_show"},
    {FIELD_TYPE_str, 15, "simple_text"}, {FIELD_TYPE_int, 16, "simple_y"},     {FIELD_TYPE_int, 17, "say_spine"},
    {FIELD_TYPE_str, 18, "say_text"},
};

// 34 "guide_win_instance.csv"
const FIELD_INFO FIELDS_guide_win_instance[] = {
    {FIELD_TYPE_int, 0, "instance_id"},
    {FIELD_TYPE_int, 1, "guide_id"},
};

// 35 "guide_open.csv"
const FIELD_INFO FIELDS_guide_open[] = {
    {FIELD_TYPE_int, 0, "type"},    {FIELD_TYPE_int, 1, "open_instance"}, {FIELD_TYPE_int, 2, "open_rule"},
    {FIELD_TYPE_str, 3, "comment"}, {FIELD_TYPE_str, 4, "click_hint"},
};

// 36 "type_transform.csv"
const FIELD_INFO FIELDS_type_transform[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_int, 1, "id"},
    {FIELD_TYPE_int, 2, "data"},
    {FIELD_TYPE_str, 3, "comment"},
};

// 37 "ladder_group_type.csv"
const FIELD_INFO FIELDS_ladder_group_type[] = {
    {FIELD_TYPE_int, 0, "type"},     {FIELD_TYPE_str, 1, "name"},  {FIELD_TYPE_int, 2, "score_down"},
    {FIELD_TYPE_int, 3, "score_up"}, {FIELD_TYPE_int, 4, "param"}, {FIELD_TYPE_int, 5, "quick_calc"},
    {FIELD_TYPE_int, 6, "score"},    {FIELD_TYPE_int, 7, "color"},
};

// 38 "activity_poker_lottery.csv"
const FIELD_INFO FIELDS_activity_poker_lottery[] = {
    {FIELD_TYPE_int, 0, "id"},           {FIELD_TYPE_int, 1, "type"},          {FIELD_TYPE_int, 2, "index"},
    {FIELD_TYPE_int, 3, "rank_start"},   {FIELD_TYPE_int, 4, "rank_end"},      {FIELD_TYPE_int, 5, "award_type1"},
    {FIELD_TYPE_int, 6, "award_count1"}, {FIELD_TYPE_int, 7, "award_type2"},   {FIELD_TYPE_int, 8, "award_count2"},
    {FIELD_TYPE_int, 9, "award_type3"},  {FIELD_TYPE_int, 10, "award_count3"},
};

// 39 "face.csv"
const FIELD_INFO FIELDS_face[] = {
    {FIELD_TYPE_int, 0, "type"},
    {FIELD_TYPE_str, 1, "name"},
    {FIELD_TYPE_int, 2, "need_month"},
};

// 40 "vip.csv"
const FIELD_INFO FIELDS_vip[] = {
    {FIELD_TYPE_int, 0, "level"},       {FIELD_TYPE_int, 1, "levelaward_type"}, {FIELD_TYPE_int, 2, "levelaward_count"},
    {FIELD_TYPE_int, 3, "dayaward_t1"}, {FIELD_TYPE_int, 4, "dayaward_n1"},     {FIELD_TYPE_int, 5, "dayaward_t2"},
    {FIELD_TYPE_int, 6, "dayaward_n2"}, {FIELD_TYPE_int, 7, "dayaward_t3"},     {FIELD_TYPE_int, 8, "dayaward_n3"},
};

}  // namespace

// Rows follow the order of the numbered column arrays above, and each starts with its own table
// id. Keep both in step when adding a table: surplus rows fail to compile, but missing ones are
// silently zero-filled. The two numbers after the index kind are key columns: 0 and 1 for the
// double-keyed lev_exp, poker_heart and type_transform, 0 and 0 elsewhere. In lev_exp, type 2 with
// lev 5 makes the key 2 * 2^32 + 5 = 8589934597. Only channel uses a text key, matching its str
// column 0. The array and countOf argument in a row must name the same table.
const CONST_TABLE_INFO CONST_TABLE_INFOS[CONST_TABLE_TYPE_END] = {
    {CONST_TABLE_TYPE_audio, CONST_TABLE_INDEX_TYPE_single, 0, 0, "audio.csv", FIELDS_audio, countOf(FIELDS_audio)},
    {CONST_TABLE_TYPE_spine_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "spine_type.csv", FIELDS_spine_type,
     countOf(FIELDS_spine_type)},
    {CONST_TABLE_TYPE_config, CONST_TABLE_INDEX_TYPE_single, 0, 0, "config.csv", FIELDS_config, countOf(FIELDS_config)},
    {CONST_TABLE_TYPE_config_text, CONST_TABLE_INDEX_TYPE_single, 0, 0, "config_text.csv", FIELDS_config_text,
     countOf(FIELDS_config_text)},
    {CONST_TABLE_TYPE_lev_exp, CONST_TABLE_INDEX_TYPE_double, 0, 1, "lev_exp.csv", FIELDS_lev_exp,
     countOf(FIELDS_lev_exp)},
    {CONST_TABLE_TYPE_peifang_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "peifang_type.csv", FIELDS_peifang_type,
     countOf(FIELDS_peifang_type)},
    {CONST_TABLE_TYPE_frame_animate, CONST_TABLE_INDEX_TYPE_single, 0, 0, "frame_animate.csv", FIELDS_frame_animate,
     countOf(FIELDS_frame_animate)},
    {CONST_TABLE_TYPE_server_list, CONST_TABLE_INDEX_TYPE_single, 0, 0, "server_list.csv", FIELDS_server_list,
     countOf(FIELDS_server_list)},
    {CONST_TABLE_TYPE_poker_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "poker_type.csv", FIELDS_poker_type,
     countOf(FIELDS_poker_type)},
    {CONST_TABLE_TYPE_poker_strengthen_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "poker_strengthen_type.csv",
     FIELDS_poker_strengthen_type, countOf(FIELDS_poker_strengthen_type)},
    {CONST_TABLE_TYPE_strengthen_succ_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "strengthen_succ_type.csv",
     FIELDS_strengthen_succ_type, countOf(FIELDS_strengthen_succ_type)},
    {CONST_TABLE_TYPE_magic_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "magic_type.csv", FIELDS_magic_type,
     countOf(FIELDS_magic_type)},
    {CONST_TABLE_TYPE_item_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "item_type.csv", FIELDS_item_type,
     countOf(FIELDS_item_type)},
    {CONST_TABLE_TYPE_shop_goods, CONST_TABLE_INDEX_TYPE_single, 0, 0, "shop_goods.csv", FIELDS_shop_goods,
     countOf(FIELDS_shop_goods)},
    {CONST_TABLE_TYPE_shop_black, CONST_TABLE_INDEX_TYPE_single, 0, 0, "shop_black.csv", FIELDS_shop_black,
     countOf(FIELDS_shop_black)},
    {CONST_TABLE_TYPE_name_library, CONST_TABLE_INDEX_TYPE_single, 0, 0, "name_library.csv", FIELDS_name_library,
     countOf(FIELDS_name_library)},
    {CONST_TABLE_TYPE_smelt_temp, CONST_TABLE_INDEX_TYPE_single, 0, 0, "smelt_temp_type.csv", FIELDS_smelt_temp,
     countOf(FIELDS_smelt_temp)},
    {CONST_TABLE_TYPE_smelt_ore, CONST_TABLE_INDEX_TYPE_single, 0, 0, "smelt_ore_type.csv", FIELDS_smelt_ore,
     countOf(FIELDS_smelt_ore)},
    {CONST_TABLE_TYPE_smelt_speedup, CONST_TABLE_INDEX_TYPE_single, 0, 0, "smelt_speedup.csv", FIELDS_smelt_speedup,
     countOf(FIELDS_smelt_speedup)},
    {CONST_TABLE_TYPE_instance, CONST_TABLE_INDEX_TYPE_single, 0, 0, "instance.csv", FIELDS_instance,
     countOf(FIELDS_instance)},
    {CONST_TABLE_TYPE_main_hint, CONST_TABLE_INDEX_TYPE_single, 0, 0, "main_hint.csv", FIELDS_main_hint,
     countOf(FIELDS_main_hint)},
    {CONST_TABLE_TYPE_monster_dialog, CONST_TABLE_INDEX_TYPE_single, 0, 0, "monster_dialog.csv", FIELDS_monster_dialog,
     countOf(FIELDS_monster_dialog)},
    {CONST_TABLE_TYPE_money_info, CONST_TABLE_INDEX_TYPE_single, 0, 0, "money_info.csv", FIELDS_money_info,
     countOf(FIELDS_money_info)},
    {CONST_TABLE_TYPE_pay_config, CONST_TABLE_INDEX_TYPE_single, 0, 0, "pay_config.csv", FIELDS_pay_config,
     countOf(FIELDS_pay_config)},
    {CONST_TABLE_TYPE_monster_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "monster_type.csv", FIELDS_monster_type,
     countOf(FIELDS_monster_type)},
    {CONST_TABLE_TYPE_achivement, CONST_TABLE_INDEX_TYPE_single, 0, 0, "achivement_type.csv", FIELDS_achivement,
     countOf(FIELDS_achivement)},
    {CONST_TABLE_TYPE_prizes, CONST_TABLE_INDEX_TYPE_single, 0, 0, "prizes.csv", FIELDS_prizes, countOf(FIELDS_prizes)},
    {CONST_TABLE_TYPE_mail_tips, CONST_TABLE_INDEX_TYPE_single, 0, 0, "mail_tips.csv", FIELDS_mail_tips,
     countOf(FIELDS_mail_tips)},
    {CONST_TABLE_TYPE_activity, CONST_TABLE_INDEX_TYPE_single, 0, 0, "activities.csv", FIELDS_activity,
     countOf(FIELDS_activity)},
    {CONST_TABLE_TYPE_activity_award, CONST_TABLE_INDEX_TYPE_single, 0, 0, "activities_award.csv",
     FIELDS_activity_award, countOf(FIELDS_activity_award)},
    {CONST_TABLE_TYPE_channel, CONST_TABLE_INDEX_TYPE_single_str, 0, 0, "channel.csv", FIELDS_channel,
     countOf(FIELDS_channel)},
    {CONST_TABLE_TYPE_word_filter, CONST_TABLE_INDEX_TYPE_single, 0, 0, "word_filter.csv", FIELDS_word_filter,
     countOf(FIELDS_word_filter)},
    {CONST_TABLE_TYPE_poker_heart, CONST_TABLE_INDEX_TYPE_double, 0, 1, "poker_heart.csv", FIELDS_poker_heart,
     countOf(FIELDS_poker_heart)},
    {CONST_TABLE_TYPE_guide, CONST_TABLE_INDEX_TYPE_single, 0, 0, "guide.csv", FIELDS_guide, countOf(FIELDS_guide)},
    {CONST_TABLE_TYPE_guide_win_instance, CONST_TABLE_INDEX_TYPE_single, 0, 0, "guide_win_instance.csv",
     FIELDS_guide_win_instance, countOf(FIELDS_guide_win_instance)},
    {CONST_TABLE_TYPE_guide_open, CONST_TABLE_INDEX_TYPE_single, 0, 0, "guide_open.csv", FIELDS_guide_open,
     countOf(FIELDS_guide_open)},
    {CONST_TABLE_TYPE_type_transform, CONST_TABLE_INDEX_TYPE_double, 0, 1, "type_transform.csv", FIELDS_type_transform,
     countOf(FIELDS_type_transform)},
    {CONST_TABLE_TYPE_ladder_group_type, CONST_TABLE_INDEX_TYPE_single, 0, 0, "ladder_group_type.csv",
     FIELDS_ladder_group_type, countOf(FIELDS_ladder_group_type)},
    {CONST_TABLE_TYPE_activity_poker_lottery, CONST_TABLE_INDEX_TYPE_single, 0, 0, "activity_poker_lottery.csv",
     FIELDS_activity_poker_lottery, countOf(FIELDS_activity_poker_lottery)},
    {CONST_TABLE_TYPE_face, CONST_TABLE_INDEX_TYPE_single, 0, 0, "face.csv", FIELDS_face, countOf(FIELDS_face)},
    {CONST_TABLE_TYPE_vip, CONST_TABLE_INDEX_TYPE_single, 0, 0, "vip.csv", FIELDS_vip, countOf(FIELDS_vip)},
};
