// The registry of received message types: one class per type number.
#include <new>

#include "Global/Check.h"
#include "Network/Battle/MsgGameBattleInfo.h"
#include "Network/Battle/MsgGameBattleResult.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/Battle/MsgGameChallengeLog.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/Battle/MsgGameInstanceList.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/Battle/MsgGameLadderHistory.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/Comment/MsgCommentList.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/Comment/MsgGameBbs.h"
#include "Network/Comment/MsgGameBbsReply.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/Common/MsgGameAchivement.h"
#include "Network/Common/MsgGameActivities.h"
#include "Network/Common/MsgGameAlterName.h"
#include "Network/Common/MsgGameAwardHint.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Common/MsgGameCrossServerInfo.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/Common/MsgGameItem.h"
#include "Network/Common/MsgGameLogTalkingData.h"
#include "Network/Common/MsgGameLotteryActivityTopList.h"
#include "Network/Common/MsgGameMask.h"
#include "Network/Common/MsgGameNotify.h"
#include "Network/Common/MsgGameSign.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/Common/MsgGameToplist.h"
#include "Network/Common/MsgGameUserAttr.h"
#include "Network/Common/MsgGameUserLevel.h"
#include "Network/Friend/MsgGameBarrage.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/Friend/MsgGameGift.h"
#include "Network/Login/MsgGameLoginQuery.h"
#include "Network/Login/MsgGameUserInfo.h"
#include "Network/Login/MsgKickReason.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/Login/MsgLoginConnect.h"
#include "Network/Login/MsgLoginCreateNewUser.h"
#include "Network/Login/MsgLoginUserList.h"
#include "Network/Login/MsgReqLogin.h"
#include "Network/Money/MsgGameMoneyHint.h"
#include "Network/Money/MsgGameShop.h"
#include "Network/Money/MsgGameUserMoney.h"
#include "Network/Money/MsgGameVasInfo.h"
#include "Network/NewCard/MsgGameNewCard.h"
#include "Network/Poker/MsgGamePokerBookList.h"
#include "Network/Poker/MsgGamePokerFightGroup.h"
#include "Network/Poker/MsgGamePokerHeart.h"
#include "Network/Poker/MsgGamePokerHoly.h"
#include "Network/Poker/MsgGamePokerList.h"
#include "Network/Poker/MsgGamePokerOpt.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "Network/Smelt/MsgGameSmeltBossKill.h"
#include "Network/Smelt/MsgGameSmeltMonster.h"
#include "Network/NetMsg.h"

// Maps a type number to a new object of its class, which the caller owns. CreateMsg() calls it
// before the body is copied in, so the object holds only what its constructor has set. The nothrow
// form of new yields null when memory runs out, and that null takes the same path as an unknown
// type: CreateMsg() returns null and ReadServerFrame() reports Dropped, which keeps the link up.
// The caller cannot tell the two apart. Several numbers may share a class, but a number listed
// twice does not compile.
CNetMsg* CNetMsg::RegisterMsg(unsigned short usType) {
    switch (usType) {
        // The handler of 101 is empty, yet the case has an effect: without it a received 101 would
        // reach the default branch and be logged as unregistered.
        case 101:
            return new (std::nothrow) CMsgReqLogin();
        case 1001:
            return new (std::nothrow) CMsgLoginConnect();
        case 1002:
            return new (std::nothrow) CMsgLoginAction();
        // The constructor sets size 8, but Create() replaces it with the received size, and
        // Process() measures the role list against that. A body of 8 bytes has room for the count
        // and no roles.
        case 1003:
            return new (std::nothrow) CMsgLoginUserList();
        case 1004:
            return new (std::nothrow) CMsgLoginCreateNewUser();
        case 5001:
            return new (std::nothrow) CMsgGameLoginQuery();
        // Two numbers lead to one class. Create() stores the received number in the head after
        // construction, so GetType() still tells 1005 from 5002.
        case 1005:
        case 5002:
            return new (std::nothrow) CMsgKickReason();
        case 5003:
            return new (std::nothrow) CMsgGameSmallAction();
        case 5006:
            return new (std::nothrow) CMsgGameDebug();
        case 5007:
            return new (std::nothrow) CMsgGameGift();
        case 5008:
            return new (std::nothrow) CMsgGameSmelt();
        case 5009:
            return new (std::nothrow) CMsgGameSmeltMonster();
        case 5011:
            return new (std::nothrow) CMsgGameCrossServerInfo();
        case 5013:
            return new (std::nothrow) CMsgGameActivities();
        case 5014:
            return new (std::nothrow) CMsgGameSign();
        case 5015:
            return new (std::nothrow) CMsgGameNewCard();
        case 5017:
            return new (std::nothrow) CMsgGameLogTalkingData();
        case 5018:
            return new (std::nothrow) CMsgGameNotify();
        case 5019:
            return new (std::nothrow) CMsgGameBless();
        case 5020:
            return new (std::nothrow) CMsgGameSmeltBossKill();
        case 5050:
            return new (std::nothrow) CMsgCommentOpt();
        case 5051:
            return new (std::nothrow) CMsgCommentList();
        case 5052:
            return new (std::nothrow) CMsgGameTickling();
        case 5100:
            return new (std::nothrow) CMsgGameUserInfo();
        case 5101:
            return new (std::nothrow) CMsgGameUserAttr();
        // Balances arrive by two routes: 5102 carries a list of money types and 5106 the premium
        // amount, and both handlers call updateMoneyData(). 5103 carries amounts as well, but its
        // handler only queues them as hints.
        case 5102:
            return new (std::nothrow) CMsgGameUserMoney();
        case 5103:
            return new (std::nothrow) CMsgGameMoneyHint();
        case 5105:
            return new (std::nothrow) CMsgGameMask();
        case 5106:
            return new (std::nothrow) CMsgGameVasInfo();
        case 5108:
            return new (std::nothrow) CMsgGameItem();
        case 5109:
            return new (std::nothrow) CMsgGameFriend();
        // 5110 travels both ways. The object made here receives the server's answer through
        // Create(), while a request is written into an object of the same class by fillBody().
        case 5110:
            return new (std::nothrow) CMsgGameShop();
        case 5111:
            return new (std::nothrow) CMsgGameBattleInfo();
        case 5112:
            return new (std::nothrow) CMsgGameBattleResult();
        case 5113:
            return new (std::nothrow) CMsgGameChallenge();
        case 5114:
            return new (std::nothrow) CMsgGameInstanceList();
        case 5115:
            return new (std::nothrow) CMsgGameInstanceInfo();
        case 5116:
            return new (std::nothrow) CMsgGameAwardHint();
        case 5117:
            return new (std::nothrow) CMsgGameAchivement();
        case 5118:
            return new (std::nothrow) CMsgGameChallengeLog();
        case 5119:
            return new (std::nothrow) CMsgGameToplist();
        case 5120:
            return new (std::nothrow) CMsgGameBarrage();
        case 5122:
            return new (std::nothrow) CMsgGameAlterName();
        case 5123:
            return new (std::nothrow) CMsgGameWorldBoss();
        case 5124:
            return new (std::nothrow) CMsgGameUserLevel();
        case 5200:
            return new (std::nothrow) CMsgGamePokerList();
        case 5201:
            return new (std::nothrow) CMsgGamePokerOpt();
        case 5202:
            return new (std::nothrow) CMsgGamePokerBookList();
        case 5203:
            return new (std::nothrow) CMsgGamePokerHoly();
        case 5204:
            return new (std::nothrow) CMsgGamePokerFightGroup();
        case 5205:
            return new (std::nothrow) CMsgGamePokerHeart();
        // Number ranges and header folders do not match strictly: 5206 follows the Poker types,
        // but its header is in Network/Common.
        case 5206:
            return new (std::nothrow) CMsgGameLotteryActivityTopList();
        case 5300:
            return new (std::nothrow) CMsgGameBbs();
        case 5301:
            return new (std::nothrow) CMsgGameBbsReply();
        case 5302:
            return new (std::nothrow) CMsgGameLadder();
        case 5303:
            return new (std::nothrow) CMsgGameLadderHistory();
        // Known to the server, not applied by the client: dropped without a word.
        case 5010:
        case 5012:
        case 5401:
        case 5402:
        case 5403:
        case 5404:
        case 5405:
        case 5406:
        case 5407:
            // The frame has been read in full by now, so skipping it does not disturb the next
            // one. To apply one of these types, its label has to leave this group and return an
            // object of a class.
            return nullptr;
        // Takes the numbers in the gaps between the cases, such as 5004, 5005, 5016, 5104, 5107
        // and 5121. The result is the same null as for the group above, and the log line is the
        // only difference. Type 0 does not get here through CreateMsg(), which turns it away
        // first.
        default:
            LOG_MSG("========= usMsgType[%d] not CNetMsg::Register =========", usType);
            return nullptr;
    }
}
