// Cards: a level-up costs card experience at the sample table's price, refused when the pool is
// short or the card is at its cap; the changed card and pool come back before the reply.
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/ScriptAreas.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeUserMoney = 5102;
constexpr uint16_t kTypePokerList = 5200;
constexpr uint16_t kTypePokerOpt = 5201;
constexpr int16_t kPokerListChanged = 2;
constexpr int16_t kOptUpLev = 1;
constexpr int16_t kResultOk = 0;
constexpr int16_t kResultFail = 1;
constexpr int32_t kMoneyExp = 502;
// The level a card stops at below its top star, and the last level it may leave at its top star.
constexpr int16_t kLevelCapBelowTop = 25;
constexpr int16_t kTopLevelBeforeCap = 98;

// What the area reads from the sample tables.
struct CardTables {
    std::map<std::pair<int, int>, int64_t> mapLevExp;  // (star, level) -> experience
    std::map<int, int> mapMaxStar;                       // card type -> its top star
};

// The rows of a sample table, header left out, each split at its commas.
std::vector<std::vector<std::string>> readCsv(const std::string& strName) {
    std::vector<std::vector<std::string>> vecRow;
    std::ifstream in(std::string(CORVELLINE_CONFIG_DIR) + "/" + strName);
    std::string strLine;
    bool bHeader = true;
    while (std::getline(in, strLine)) {
        if (bHeader) {
            bHeader = false;
            continue;
        }
        std::vector<std::string> vecCell;
        std::stringstream ss(strLine);
        std::string strCell;
        while (std::getline(ss, strCell, ',')) vecCell.push_back(strCell);
        vecRow.push_back(vecCell);
    }
    return vecRow;
}

int64_t toInt(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

std::shared_ptr<CardTables> loadTables() {
    auto pTables = std::make_shared<CardTables>();
    for (const auto& row : readCsv("lev_exp.csv"))
        if (row.size() >= 3)
            pTables->mapLevExp[{static_cast<int>(toInt(row[0])), static_cast<int>(toInt(row[1]))}] = toInt(row[2]);
    for (const auto& row : readCsv("poker_type.csv"))
        if (row.size() >= 4) pTables->mapMaxStar[static_cast<int>(toInt(row[0]))] = static_cast<int>(toInt(row[3]));
    return pTables;
}

std::vector<uint8_t> optReply(int16_t sAction, int16_t sResult, int64_t idPoker) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(idPoker).i64(0).zeros(24).i32(0).zeros(8);
    return w.take();
}

// The experience of the next level, 0 when the card may not level.
int64_t upLevExp(const CardTables& tables, const ScriptCard& card) {
    auto itMax = tables.mapMaxStar.find(card.sType);
    if (itMax == tables.mapMaxStar.end()) return 0;
    if (card.sStar < itMax->second ? card.sLevel >= kLevelCapBelowTop : card.sLevel > kTopLevelBeforeCap) return 0;
    auto it = tables.mapLevExp.find({card.sStar, card.sLevel});
    return it == tables.mapLevExp.end() ? 0 : it->second;
}

std::vector<Step> onUpLev(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    if (idRole == 0 || it == cards.end()) return {frame(kTypePokerOpt, optReply(kOptUpLev, kResultFail, idPoker))};
    ScriptCard& card = it->second;
    int64_t& i64Pool = state.moneyOf(idRole)[kMoneyExp];
    const int64_t i64Exp = upLevExp(tables, card);
    if (i64Exp <= 0 || i64Pool < i64Exp) return {frame(kTypePokerOpt, optReply(kOptUpLev, kResultFail, idPoker))};
    i64Pool -= i64Exp;
    ++card.sLevel;

    BodyWriter money;
    money.i16(1).i16(1).i32(kMoneyExp).i64(i64Pool).u32(state.now()).u32(0).u32(0);
    BodyWriter list;
    list.i16(kPokerListChanged).i16(1);
    writePokerRecord(list, idPoker, card);
    return {frame(kTypeUserMoney, money.take()), frame(kTypePokerList, list.take()),
            frame(kTypePokerOpt, optReply(kOptUpLev, kResultOk, idPoker))};
}

}  // namespace

void installCardsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    std::shared_ptr<CardTables> pTables = loadTables();
    server.answer(kTypePokerOpt, kOptUpLev,
                  [pState, pTables](const ClientFrame& f) { return onUpLev(*pState, *pTables, f); });
}

}  // namespace gameserver
