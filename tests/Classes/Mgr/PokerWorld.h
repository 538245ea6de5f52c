#pragma once
// A game world for the card object and the card managers: the sample tables (optionally with a
// few test rows added), the layouts installed, every feature open, and helpers to build card
// records and read the floating hints.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Common/AddHint.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"

namespace testing_support {

// A card record; the other fields are zero.
// A user mask that does not run out, as the mask message would set it.
inline void setUserMask(int nType, uint32_t unKey, int64_t i64Data) {
    USERMMASKSTRUCT stMask{};
    stMask.nMaskType = nType;
    stMask.unKey = unKey;
    stMask.unExpiry = 0xFFFFFFFFu;
    stMask.i64Data = i64Data;
    ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
}
inline MSG_POKER_INFO makePokerRecord(int64_t idPoker, int nType, int nLevel, int nStar) {
    MSG_POKER_INFO info{};
    info.idPoker = idPoker;
    info.sType = static_cast<int16_t>(nType);
    info.sLev = static_cast<int16_t>(nLevel);
    info.sStar = static_cast<int16_t>(nStar);
    return info;
}

class PokerWorld : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The interface archive, unpacked where the client finds its layouts.
        ASSERT_TRUE(ConfigNetworkMgr::copyMustHaveResFile(1));
        engine::FileUtils::getInstance()->addSearchPath(writablePath() + "ui");
        // The server has opened every feature for this player.
        setMask(1, 10003, 1);
    }

    static MSG_POKER_INFO card(int64_t idPoker, int nType, int nLevel, int nStar) {
        return makePokerRecord(idPoker, nType, nLevel, nStar);
    }
    // Stores the record in the card manager and hands back the card.
    static Poker* add(const MSG_POKER_INFO& info) {
        EXPECT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
        return PokerMgr::getInstance()->getPoker(info.idPoker);
    }

    static void setMask(int nType, uint32_t unKey, int64_t i64Data) { setUserMask(nType, unKey, i64Data); }
    static void setCurrentFightGroup(int nGroup) {
        UserAttrMgr::getInstance()->updateAttr(USER_ATTR_fight_index, nGroup);
    }

    // The texts of the hints on the running scene, which are then taken away.
    static std::vector<std::string> takeHints() {
        std::vector<std::string> vecText;
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        if (!pScene) return vecText;
        std::vector<engine::Node*> vecHint;
        for (engine::Node* pChild : pScene->getChildren()) {
            auto* pHint = dynamic_cast<LayerHint*>(pChild);
            if (!pHint) continue;
            vecText.push_back(pHint->getHintText());
            vecHint.push_back(pChild);
        }
        for (engine::Node* pHint : vecHint) pHint->removeFromParentAndCleanup(true);
        return vecText;
    }
    static std::string configText(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }

    // A poker_type.csv row of a test type (not shown in the catalogue).
    static std::string typeRow(int nType, int nColor, int nMaxStar, int nGrow, int nBaseScore, int nWeight,
                               int nEquipIcon = 0) {
        return std::to_string(nType) + ",Test " + std::to_string(nType) + "," + std::to_string(nColor) + "," +
               std::to_string(nMaxStar) + "," + std::to_string(nGrow) + "," + std::to_string(nBaseScore) +
               ",0,0,0,1,1,1,1,1,100," + std::to_string(nWeight) + ",100,1," + std::to_string(nEquipIcon) +
               ",,,,,C,0,N,0,0,,0\n";
    }
    // Reinstalls the sample data-table archive with test rows: `mapAppend` adds lines to a
    // table, `mapReplace` replaces the line of a table that starts with the given key and a
    // comma. The tables are reloaded.
    void installTables(const std::map<std::string, std::string>& mapAppend,
                       const std::map<std::string, std::map<std::string, std::string>>& mapReplace = {}) {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        for (const auto& kv : mapAppend) {
            std::string& strCsv = mapMember[kv.first];
            if (!strCsv.empty() && strCsv.back() != '\n') strCsv += '\n';
            strCsv += kv.second;
        }
        for (const auto& table : mapReplace) {
            std::string& strCsv = mapMember[table.first];
            for (const auto& row : table.second) {
                const size_t nAt = strCsv.find("\n" + row.first + ",");
                ASSERT_NE(nAt, std::string::npos) << table.first << " has no row " << row.first;
                const size_t nEnd = strCsv.find('\n', nAt + 1);
                strCsv.replace(nAt + 1, nEnd - nAt - 1, row.second);
            }
        }
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }
};

}  // namespace testing_support
