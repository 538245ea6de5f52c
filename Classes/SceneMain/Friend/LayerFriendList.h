#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/FriendMgr.h"

namespace engine {
class Ref;
namespace ui {
class ListView;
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

    // The add-friend page (LayerFriendListAdd.cpp): the recommendations of the friend manager,
    // one row each in ascending user id, then the page is shown.
    bool loadRecommendList();
    // A search answer: the form gives way to the found player's row.
    void updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info);
    // The auto-refuse switch as user attribute 8 has it.
    void checkAutoSetupButton();
    // A search for the text of "TextFieldId" (cut to 31 bytes on a character boundary); an empty
    // field sends nothing.
    void clickFind(engine::Ref* pSender);
    void clickAutoRefuse(engine::Ref* pSender);
    // The request buttons of a recommendation row and of the search result.
    void clickRequestByRecommend(engine::Ref* pSender);
    void clickRequestBySearching(engine::Ref* pSender);
    // The invitations page: the prizes, the count, the player's own code.
    bool loadInviteInfo();
    bool loadInviteCount();
    // The recommendation row of a player, or null.
    engine::ui::Widget* getRecommendRow(uint32_t idTarget) const;

    static constexpr int kInviteMarks = 5;
    static constexpr float kRequestSlideSeconds = 0.15f;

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
    // The row moves left by its width while it fades out, then leaves the list.
    static bool slideOutOfList(engine::ui::ListView* pList, engine::ui::Widget* pRow, float fSeconds);
    bool showRowButtons(engine::ui::Widget* pRow);
    // "TextOnLine", or "LayoutLoginTime" with how long ago the login was.
    static bool loadLoginTime(engine::ui::Widget* pRow, uint32_t unLastLogin);
    bool prepareAddPages();
    bool loadRecommendInfo(engine::ui::Widget* pRow, const ST_FRIEDN_RECOMMEND_INFO& info,
                           const std::function<void(engine::Ref*)>& fnRequest);
    // A friend was added: the player's recommendation row slides out.
    bool removeRecommendRow(uint32_t idTarget);
    engine::Node* addFriendPage() const;
    void clearRows();
    engine::Node* myFriendPage() const;

    // Friend id -> the friend's row (one reference held per row).
    std::unordered_map<uint32_t, engine::ui::Widget*> m_mapFriendInfo;
    bool m_bDeleteOperation = false;
    // The recommendation row, taken out of the add page's list (one reference held).
    engine::ui::Widget* m_pRecommendTemplate = nullptr;
};
