// The default script's customer feedback: every role's questions, kept for the run. A role starts
// with one question the staff answered and it has not read yet. A player asks (5052 action 3) and
// reads an answer (action 5); a game master gets every question still open (action 2, in parts)
// and answers one (action 4), which then leaves the game masters' list. The console line "gm"
// makes the role a game master from its next login, and "gm off" a player again.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeTickling = 5052;
constexpr int16_t kQueryTickling = 117;

constexpr int16_t kActionList = 1;
constexpr int16_t kActionListGm = 2;
constexpr int16_t kActionNew = 3;
constexpr int16_t kActionAsk = 4;
constexpr int16_t kActionView = 5;

// The 528-byte record: where its fields lie.
constexpr size_t kHead = 8;
constexpr size_t kOffQuestion = 120;
constexpr size_t kOffAsk = 252;
constexpr size_t kQuestionBytes = 128;
constexpr size_t kAskBytes = 256;

struct Question {
    int64_t idTickling = 0;
    uint32_t idRole = 0;
    std::string strRoleName;
    int32_t nServerGroup = 0;
    std::string strQuestion;
    std::string strAsk;
    uint32_t unAskTime = 0;
    int64_t i64AskerID = 0;
    int32_t nViewFlag = 0;
};

struct TicklingState {
    int64_t idLast = 0;
    std::set<uint32_t> setStarted;
    std::vector<Question> vecQuestion;  // newest first
};

std::string roleNameOf(const ScriptState& state, uint32_t idRole) {
    for (const auto& account : state.mapAccount)
        for (const RoleInfo& role : account.second.vecRole)
            if (role.idRole == idRole) return role.strName;
    return std::string();
}

void writeQuestion(BodyWriter& w, const Question& q) {
    w.i64(q.idTickling).i64(q.idRole).text(q.strRoleName, 32).i64(q.idRole).text(q.strRoleName, 64);
    w.text(q.strQuestion, kQuestionBytes).zeros(4).text(q.strAsk, kAskBytes).u32(q.unAskTime).i64(q.i64AskerID);
    w.i32(q.nServerGroup).i32(q.nViewFlag);
}

// One answer frame of one question (or none).
Step questionFrame(int16_t sAction, int16_t sReset, int16_t sEnd, const Question* pQuestion) {
    BodyWriter w;
    w.i16(sAction).i16(sReset).i16(sEnd).i16(pQuestion ? 1 : 0);
    if (pQuestion) writeQuestion(w, *pQuestion);
    return frame(kTypeTickling, w.take());
}

}  // namespace

void installTicklingScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pTickling = std::make_shared<TicklingState>();
    // The role's first question, the first time the role is seen.
    auto start = [pTickling](ScriptState& state, uint32_t idRole) {
        if (idRole == 0 || !pTickling->setStarted.insert(idRole).second) return;
        Question q;
        q.idTickling = ++pTickling->idLast;
        q.idRole = idRole;
        q.strRoleName = roleNameOf(state, idRole);
        q.nServerGroup = state.player.sServerGroup;
        q.strQuestion = "How do I grow a card?";
        q.strAsk = "Feed it experience potions from the bag.";
        q.unAskTime = state.now();
        q.i64AskerID = 9;
        pTickling->vecQuestion.push_back(q);
    };
    auto find = [pTickling](int64_t idTickling) -> Question* {
        for (Question& q : pTickling->vecQuestion)
            if (q.idTickling == idTickling) return &q;
        return nullptr;
    };

    // The login sends the role's own questions, one a frame (a record fills a frame).
    pState->addQueryData(kQueryTickling, [pTickling, start](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                            std::vector<Step>& steps) {
        start(state, idRole);
        for (const Question& q : pTickling->vecQuestion)
            if (q.idRole == idRole) steps.push_back(questionFrame(kActionList, 0, 0, &q));
    });

    server.answer(kTypeTickling, kActionListGm, [pState, pTickling](const ClientFrame& request) -> std::vector<Step> {
        if (pState->gmLevelOf(pState->roleOf(request.nLink)) == 0) return {};
        std::vector<const Question*> vecOpen;
        for (const Question& q : pTickling->vecQuestion)
            if (q.i64AskerID <= 0) vecOpen.push_back(&q);
        if (vecOpen.empty()) return {questionFrame(kActionListGm, 1, 1, nullptr)};
        std::vector<Step> steps;
        for (size_t i = 0; i < vecOpen.size(); ++i)
            steps.push_back(questionFrame(kActionListGm, i == 0 ? 1 : 0, i + 1 == vecOpen.size() ? 1 : 0, vecOpen[i]));
        return steps;
    });

    server.answer(kTypeTickling, kActionNew, [pState, pTickling, start](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idRole = pState->roleOf(request.nLink);
        const std::string strQuestion = readText(request.body, kHead + kOffQuestion, kQuestionBytes);
        if (idRole == 0 || strQuestion.empty()) return {};
        start(*pState, idRole);
        Question q;
        q.idTickling = ++pTickling->idLast;
        q.idRole = idRole;
        q.strRoleName = roleNameOf(*pState, idRole);
        q.nServerGroup = pState->player.sServerGroup;
        q.strQuestion = strQuestion;
        pTickling->vecQuestion.insert(pTickling->vecQuestion.begin(), q);
        return {questionFrame(kActionNew, 0, 0, &pTickling->vecQuestion.front())};
    });

    server.answer(kTypeTickling, kActionAsk, [pState, find](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idRole = pState->roleOf(request.nLink);
        Question* q = find(readI64(request.body, kHead));
        const std::string strAsk = readText(request.body, kHead + kOffAsk, kAskBytes);
        if (pState->gmLevelOf(idRole) == 0 || !q || q->i64AskerID > 0 || strAsk.empty()) return {};
        q->strAsk = strAsk;
        q->unAskTime = pState->now();
        q->i64AskerID = idRole;
        q->nViewFlag = 0;
        return {questionFrame(kActionAsk, 0, 0, q)};
    });

    server.answer(kTypeTickling, kActionView, [pState, find](const ClientFrame& request) -> std::vector<Step> {
        Question* q = find(readI64(request.body, kHead));
        if (!q || q->idRole != pState->roleOf(request.nLink) || q->i64AskerID <= 0) return {};
        q->nViewFlag = 1;
        return {questionFrame(kActionView, 0, 0, q)};
    });

    pState->mapConsole["gm"] = [](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        if (idRole == 0) return std::vector<Step>();
        state.mapGmLevel[idRole] = strArgs == "off" ? 0 : 1;
        return std::vector<Step>();
    };
}

}  // namespace gameserver
