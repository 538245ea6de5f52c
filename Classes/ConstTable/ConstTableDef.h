#pragma once
// The static description of the 41 data tables: which file each one is read from, how its rows
// are keyed and which columns it has. The reader (ConstTable) works from this description only.
#include <cstdint>

// The data tables, numbered from "audio.csv" to "vip.csv".
enum CONST_TABLE_TYPE : int {
    CONST_TABLE_TYPE_BEGIN = 0,
    CONST_TABLE_TYPE_audio = 0,
    CONST_TABLE_TYPE_spine_type = 1,
    CONST_TABLE_TYPE_config = 2,
    CONST_TABLE_TYPE_config_text = 3,
    CONST_TABLE_TYPE_lev_exp = 4,
    CONST_TABLE_TYPE_peifang_type = 5,
    CONST_TABLE_TYPE_frame_animate = 6,
    CONST_TABLE_TYPE_server_list = 7,
    CONST_TABLE_TYPE_poker_type = 8,
    CONST_TABLE_TYPE_poker_strengthen_type = 9,
    CONST_TABLE_TYPE_strengthen_succ_type = 10,
    CONST_TABLE_TYPE_magic_type = 11,
    CONST_TABLE_TYPE_item_type = 12,
    CONST_TABLE_TYPE_shop_goods = 13,
    CONST_TABLE_TYPE_shop_black = 14,
    CONST_TABLE_TYPE_name_library = 15,
    CONST_TABLE_TYPE_smelt_temp = 16,
    CONST_TABLE_TYPE_smelt_ore = 17,
    CONST_TABLE_TYPE_smelt_speedup = 18,
    CONST_TABLE_TYPE_instance = 19,
    CONST_TABLE_TYPE_main_hint = 20,
    CONST_TABLE_TYPE_monster_dialog = 21,
    CONST_TABLE_TYPE_money_info = 22,
    CONST_TABLE_TYPE_pay_config = 23,
    CONST_TABLE_TYPE_monster_type = 24,
    CONST_TABLE_TYPE_achivement = 25,
    CONST_TABLE_TYPE_prizes = 26,
    CONST_TABLE_TYPE_mail_tips = 27,
    CONST_TABLE_TYPE_activity = 28,
    CONST_TABLE_TYPE_activity_award = 29,
    CONST_TABLE_TYPE_channel = 30,
    CONST_TABLE_TYPE_word_filter = 31,
    CONST_TABLE_TYPE_poker_heart = 32,
    CONST_TABLE_TYPE_guide = 33,
    CONST_TABLE_TYPE_guide_win_instance = 34,
    CONST_TABLE_TYPE_guide_open = 35,
    CONST_TABLE_TYPE_type_transform = 36,
    CONST_TABLE_TYPE_ladder_group_type = 37,
    CONST_TABLE_TYPE_activity_poker_lottery = 38,
    CONST_TABLE_TYPE_face = 39,
    CONST_TABLE_TYPE_vip = 40,
    CONST_TABLE_TYPE_END = 41,
};

// How the rows of a table are keyed.
enum CONST_TABLE_INDEX_TYPE {
    CONST_TABLE_INDEX_TYPE_none = 0,        // not allowed for a table
    CONST_TABLE_INDEX_TYPE_single = 1,      // one integer key (column 0)
    CONST_TABLE_INDEX_TYPE_double = 2,      // two integer keys (columns 0 and 1)
    CONST_TABLE_INDEX_TYPE_single_str = 3,  // one text key (column 0)
};

// How a cell is read.
enum FIELD_TYPE {
    FIELD_TYPE_int = 0,  // a signed decimal number, read as 64 bits
    FIELD_TYPE_str = 1,  // text
};

struct FIELD_INFO {
    FIELD_TYPE eFieldType;
    int nIndex;       // equals the column's position
    char szName[64];  // the column's name in the header line (not compared on reading)
};

struct CONST_TABLE_INFO {
    CONST_TABLE_TYPE eTableType;
    CONST_TABLE_INDEX_TYPE eIndexType;
    int nKeyColumn1;
    int nKeyColumn2;  // read for double keys only
    char szFileName[64];
    const FIELD_INFO* pField;
    int nFieldCount;  // the least number of cells of a data row
};

// One row per CONST_TABLE_TYPE, in order.
extern const CONST_TABLE_INFO CONST_TABLE_INFOS[CONST_TABLE_TYPE_END];

// The archives the tables are read from, in the writable path.
#define CONST_TABLE_ARCHIVE_CONFIG "config.zip"
#define CONST_TABLE_ARCHIVE_SERVER "server.zip"
