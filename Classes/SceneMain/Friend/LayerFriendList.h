#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/FriendMgr.h"

// The friends pop-up (node "LayerFriendList", layout "LayerFriendList.csb"), built by create(). It
// slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap outside
// "LayoutTouch". The friend manager refreshes it; its rows come with the screen's own layout.
class LayerFriendList : public LayerTouchPriorityBase {
public:
    LayerFriendList() = default;
    // Null when the layout cannot be set up.
    static LayerFriendList* create();
    bool init() override;

    // The recommendation rows of the friend manager.
    bool loadRecommendList();
    void updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info);
    void addFriend(uint32_t idFriend);
    void delFriend(uint32_t idFriend);
    void updateFriendInfo(uint32_t idFriend);
    void updateFriendGift(uint32_t idFriend);
    void updateFriendPoint();
    void checkAutoSetupButton();
};
