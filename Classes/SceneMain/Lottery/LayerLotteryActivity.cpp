#include "SceneMain/Lottery/LayerLotteryActivity.h"

#include "Mgr/LogicDataMgr.h"
#include "Network/NetMsg.h"

void LayerLotteryActivity::updateTopList(int nSelfScore, std::vector<LOTTERY_ACTIVITY_RANK>& vecRank, bool bFirst) {
    if (bFirst) {
        m_vecRow.clear();
        m_vecRow.push_back({LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName), nSelfScore});
    }
    for (const LOTTERY_ACTIVITY_RANK& stRank : vecRank)
        m_vecRow.push_back({std::to_string(stRank.nRank) + "." + CNetMsg::GetFixedText(stRank.szName), stRank.nScore});
}
