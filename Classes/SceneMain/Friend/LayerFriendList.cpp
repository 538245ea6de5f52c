#include "SceneMain/Friend/LayerFriendList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerFriendList* LayerFriendList::create() { return CreateAutoreleased<LayerFriendList>(); }

bool LayerFriendList::init() { return initPopupLayout("LayerFriendList", TOUCH_LAYER_POP_MODE_LEFT); }

bool LayerFriendList::loadRecommendList() {
    LOG_MSG("LayerFriendList::loadRecommendList [%u]",
            static_cast<unsigned>(FriendMgr::getInstance()->getRecommends().size()));
    return true;
}

void LayerFriendList::updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info) {
    LOG_MSG("LayerFriendList::updateSearchInfo [%u]", info.idTarget);
}

void LayerFriendList::addFriend(uint32_t idFriend) { LOG_MSG("LayerFriendList::addFriend [%u]", idFriend); }

void LayerFriendList::delFriend(uint32_t idFriend) { LOG_MSG("LayerFriendList::delFriend [%u]", idFriend); }

void LayerFriendList::updateFriendInfo(uint32_t idFriend) {
    LOG_MSG("LayerFriendList::updateFriendInfo [%u]", idFriend);
}

void LayerFriendList::updateFriendGift(uint32_t idFriend) {
    LOG_MSG("LayerFriendList::updateFriendGift [%u]", idFriend);
}

void LayerFriendList::updateFriendPoint() { LOG_MSG("LayerFriendList::updateFriendPoint"); }

void LayerFriendList::checkAutoSetupButton() { LOG_MSG("LayerFriendList::checkAutoSetupButton"); }
