#pragma once
// A world for the game-mode states: the sample tables, the server clock, masks and money set as
// the server would report them, and dungeon records made field by field.
#include <cstdint>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"

namespace testing_support {

class GameModeWorld : public PlayerStateWorld {
protected:
    // A mask that lasts the whole test.
    static void putMask(int nType, uint32_t unKey, int64_t i64Data) {
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = nType;
        stMask.unKey = unKey;
        stMask.unExpiry = serverNow() + 86400;
        stMask.i64Data = i64Data;
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static void setMoney(int nType, int64_t i64Amount) {
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, serverNow(), 0, 0);
    }
    static void listInstance(uint32_t idInstance, int16_t sSearching, int16_t sPass) {
        InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{idInstance, sSearching, sPass});
    }
    static ST_INSTANCE_INFO instanceInfo(uint32_t idInstance, int32_t nFightLeft, int32_t nSearchingLeft,
                                         int32_t nSearchingCount) {
        ST_INSTANCE_INFO stInfo{};
        stInfo.idInstance = idInstance;
        stInfo.nFightLeftSecond = nFightLeft;
        stInfo.nSearchingLeftSecond = nSearchingLeft;
        stInfo.nSearchingCount = nSearchingCount;
        stInfo.unEnterTime = serverNow();
        return stInfo;
    }
};

}  // namespace testing_support
