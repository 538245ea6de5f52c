#pragma once

// The battle record: rounds received from the server and the play state.
class BattleDataMgr {
public:
    static BattleDataMgr* getInstance();
    static void destroyInstance();
    void processBattleEnd();

private:
    BattleDataMgr() = default;
};
