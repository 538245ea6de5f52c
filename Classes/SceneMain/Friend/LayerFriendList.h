#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/FriendMgr.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

// One friend as the list sorts it.
struct ST_SORT_FRIEND_INFO {
    uint32_t idUser;
    int32_t nGiftFlag;     // 1 while a gift can be sent to or taken from the friend
    uint32_t unLastLogin;  // server seconds; 0 = online
};
// True when a goes before b: gift actions first, then online friends, then the latest login,
// then the smaller user id.
bool GetBatterFriendSort(const ST_SORT_FRIEND_INFO& a, const ST_SORT_FRIEND_INFO& b);

// The friends pop-up (node "LayerFriendList", layout "LayerFriendList.csb"), built by create(). It
// slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap outside
// "LayoutTouch". The my-friends page lists the friends held by the friend manager with their daily
// gifts, the friend points and a delete mode; the manager tells the open screen of every change.
class LayerFriendList : public LayerTouchPriorityBase {
public:
    LayerFriendList() = default;
    ~LayerFriendList() override;
    // Null when the layout cannot be set up.
    static LayerFriendList* create();
    bool init() override;

    // The recommendation rows of the friend manager.
    bool loadRecommendList();
    void updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info);
    void checkAutoSetupButton();

    // Told by the friend manager; each false (logged) for id 0 or, but for addFriend, a friend
    // without a row.
    bool addFriend(uint32_t idFriend);
    bool delFriend(uint32_t idFriend);
    bool updateFriendInfo(uint32_t idFriend);
    bool updateFriendGift(uint32_t idFriend);
    bool updateFriendPoint();

    void clickTabMyFriend(engine::Ref* pSender);
    void clickTabAddFriend(engine::Ref* pSender);
    void clickTabRequestFriend(engine::Ref* pSender);
    void clickGift(engine::Ref* pSender);

    bool isDeleteOperation() const { return m_bDeleteOperation; }
    // The row of a friend, or null.
    engine::ui::Widget* getFriendRow(uint32_t idFriend) const;

    static constexpr const char* kGiftSendPicture = "res/Friend/FriendGiftSend.png";
    static constexpr const char* kGiftRecvPicture = "res/Friend/FriendGiftRecv.png";
    static constexpr float kClearSeconds = 0.09f;

private:
    bool updateRuleView(const std::string& strPage);
    bool updateButtonState(const std::string& strTab, bool bSelected);
    bool loadFriendList();
    bool loadFriendListInfo(engine::ui::Widget* pRow, uint32_t idFriend);
    bool loadFriendInfo(engine::ui::Widget* pRow, uint32_t idFriend);
    // True while a gift can still be sent to or taken from the friend.
    bool checkGiftState(engine::ui::Widget* pRow, uint32_t idFriend);
    bool updateFriendCount();
    bool updateDeleteOperation();
    bool playClearAction(engine::ui::Widget* pRow);
    bool showRowButtons(engine::ui::Widget* pRow);
    void clearRows();
    engine::Node* myFriendPage() const;

    // Friend id -> the friend's row (one reference held per row).
    std::unordered_map<uint32_t, engine::ui::Widget*> m_mapFriendInfo;
    bool m_bDeleteOperation = false;
};
