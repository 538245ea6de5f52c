#pragma once
// Barrages: the server-wide stream of short player messages that fly across the main scene and
// fill the message wall. The manager keeps the newest ones of the login, hands new ones to the
// open wall and overlay, and answers the daily allowance, the price, the colours and the faces.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Global/RequestHold.h"
#include "base/Ref.h"
#include "base/Types.h"

// One barrage as the server sends it: 184 bytes.
#pragma pack(push, 1)
struct ST_BARRAGE_INFO {
    uint32_t idUser;      // sender; the wall shows the player's own ones differently
    uint32_t nLookface;   // sender icon
    int32_t nServer;      // sender's server (a server-list short-name key)
    char szName[32];
    char szText[128];     // the message, or a face code
    uint8_t reserved1[4];
    int32_t nColor;       // colour index, see BarrageMgr::getColorByIndex
    uint8_t reserved2[4];
};
#pragma pack(pop)
static_assert(sizeof(ST_BARRAGE_INFO) == 184, "ST_BARRAGE_INFO is 184 bytes on the wire");

// A face code is this prefix followed by exactly six decimal digits, the face type (a key of
// face.csv).
#define BARRAGE_FACE_HEAD "QUARN_FACE_HEAD_"

class BarrageMgr : public engine::Ref {
public:
    static BarrageMgr* getInstance();
    static void destroyInstance();

    ~BarrageMgr() override;

    // How many barrages are kept; a further push drops the oldest.
    static constexpr size_t kMaxBarrage = 30;

    void clearBarrage();
    // Keeps a copy (texts cut to their fields and terminated). With bNotify the open wall gets
    // it, and the overlay too while it is visible.
    void pushBarrage(const ST_BARRAGE_INFO& info, bool bNotify);
    // Appends every kept barrage, oldest first; `out` is not emptied.
    void getAllBarrage(std::vector<ST_BARRAGE_INFO>& out) const;

    // Free barrages left today: config 29 (default 3) less those sent today, never below 0.
    int getLeftFreeCount() const;
    // Premium currency asked for one paid barrage: config 30 (default 10).
    int GetSendCost() const;
    static engine::Color4B getColorByIndex(int nIndex);
    // Shows or hides the flying overlay of the main scene when it exists.
    void visibleBarrageView(bool bVisible);

    // Sends the player's barrage: the text (or face code) cut to 127 bytes on a character
    // boundary, the player's server; false, and nothing sent, while the last one is still out.
    bool sendBarrage(const std::string& strText);
    // The server answered the barrage sent: it was heard, or refused.
    void releaseSend() { m_holdSend.release(); }
    bool isSendHeld() { return m_holdSend.isHeld(); }

    static bool isFace(const std::string& text);
    // The face type of a face code; 0 for any other text (also for a code that is not all digits).
    static int getFaceType(const std::string& text);
    // The face code of a type of face.csv; "" for a type it does not have.
    static std::string getFaceString(int nType);

private:
    BarrageMgr() = default;

    std::deque<ST_BARRAGE_INFO> m_deqBarrage;  // oldest first
    RequestHold m_holdSend;
};
