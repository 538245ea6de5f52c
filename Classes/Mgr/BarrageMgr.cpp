/*
 * Keeps the newest barrages in a queue shared by the screens and sends the player's own to the
 * server. A received record is copied in by pushBarrage, has its texts terminated, pushes out the
 * oldest beyond the limit and, on request, goes on to the open wall and overlay. A sent one passes
 * through a request hold, so the next is refused until releaseSend is called. Allowance and price
 * are worked out from the config table and the server's mask data at each call, and nothing of
 * them is stored here.
 */
#include "Mgr/BarrageMgr.h"

#include <cstdio>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/ListBound.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Network/Friend/MsgGameBarrage.h"
#include "Network/NetMsg.h"
#include "SceneMain/Barrage/LayerBarrageView.h"
#include "SceneMain/LayerSJView.h"
#include "SceneMain/SceneMain.h"

namespace {
BarrageMgr* g_pBarrageMgr = nullptr;

constexpr int kConfigFreeCount = 29;
constexpr int kDefaultFreeCount = 3;
constexpr int kConfigSendCost = 30;
constexpr int kDefaultSendCost = 10;
// The server's count of barrages sent today.
constexpr EUSERMASKTYPE kMaskSentType = 3;
constexpr uint32_t kMaskSentKey = 40006;

constexpr LOGIC_DATA kLogicServerGroup = 5;

// sizeof counts the terminating zero of the literal, hence the minus one: 16 characters of prefix
// plus 6 digits make a face code 22 characters long.
constexpr size_t kFaceHeadLen = sizeof(BARRAGE_FACE_HEAD) - 1;
constexpr size_t kFaceDigits = 6;
constexpr int kMaxFaceType = 999999;

struct BARRAGE_COLOR {
    int nIndex;
    uint8_t r, g, b;
};
const BARRAGE_COLOR kColors[] = {
    {141, 131, 131, 131}, {142, 91, 241, 18},  {143, 31, 213, 232}, {144, 170, 18, 241}, {145, 241, 178, 26},
    {146, 232, 209, 51},  {147, 255, 0, 0},    {148, 253, 232, 176}, {149, 234, 208, 34}, {150, 218, 202, 168},
};
const engine::Color4B kDefaultColor(253, 232, 176, 255);

// A received text field cut to its room and terminated, never inside a character.
template <size_t N>
void terminateText(char (&text)[N]) {
    // The text goes through a string of its own because source and destination are the same array.
    // N includes the terminator, so a 32-byte name keeps at most 31 bytes.
    const std::string strText = CNetMsg::GetFixedText(text);
    SafeCopyUtf8(text, strText.c_str(), static_cast<int>(N));
}
}  // namespace

BarrageMgr* BarrageMgr::getInstance() {
    if (!g_pBarrageMgr) g_pBarrageMgr = new BarrageMgr();
    return g_pBarrageMgr;
}

void BarrageMgr::destroyInstance() { engine::safeRelease(g_pBarrageMgr); }

BarrageMgr::~BarrageMgr() = default;

void BarrageMgr::clearBarrage() { m_deqBarrage.clear(); }

void BarrageMgr::pushBarrage(const ST_BARRAGE_INFO& info, bool bNotify) {
    m_deqBarrage.push_back(info);
    // The texts are terminated on the stored record, before any screen sees it; the caller's
    // record is const and stays as it came.
    ST_BARRAGE_INFO& stored = m_deqBarrage.back();
    terminateText(stored.szName);
    terminateText(stored.szText);
    list_bound::trimOldest(m_deqBarrage, kMaxBarrage, "barrages");
    if (!bNotify) return;

    // The screens take the record by reference: they get a copy, never the kept one.
    ST_BARRAGE_INFO copy = m_deqBarrage.back();
    if (LayerSJView* pWall = SceneMain::findOpenLayer<LayerSJView>("LayerSJView")) pWall->addBarrage(copy);
    LayerBarrageView* pOverlay = SceneMain::findOpenLayer<LayerBarrageView>("LayerBarrageView");
    if (pOverlay && pOverlay->isVisible()) pOverlay->addBarrage(copy);
}

void BarrageMgr::getAllBarrage(std::vector<ST_BARRAGE_INFO>& out) const {
    out.insert(out.end(), m_deqBarrage.begin(), m_deqBarrage.end());
}

int BarrageMgr::getLeftFreeCount() const {
    const int64_t i64Free = ConstTableMgr::getInstance()->GetConfigData(kConfigFreeCount, kDefaultFreeCount);
    const int64_t i64Sent = MaskDataMgr::getInstance()->GetUserMaskData(kMaskSentType, kMaskSentKey);
    // With an allowance of 3, 1 sent leaves 2, and 3 or 5 sent leave 0. The sum is done in 64 bits
    // and narrowed only at the end.
    if (i64Sent >= i64Free) return 0;
    // A negative count from the server cannot grant more than the allowance itself.
    return static_cast<int>(i64Sent < 0 ? i64Free : i64Free - i64Sent);
}

int BarrageMgr::GetSendCost() const {
    return ConstTableMgr::getInstance()->GetConfigData(kConfigSendCost, kDefaultSendCost);
}

// A plain search through the table, always opaque: 142 gives 91, 241, 18. An index outside 141 to
// 150 gets the default colour, which is the same as that of 148.
engine::Color4B BarrageMgr::getColorByIndex(int nIndex) {
    for (const BARRAGE_COLOR& color : kColors)
        if (color.nIndex == nIndex) return engine::Color4B(color.r, color.g, color.b, 255);
    return kDefaultColor;
}

void BarrageMgr::visibleBarrageView(bool bVisible) {
    engine::Node* pOverlay = SceneMain::findOpenLayer<engine::Node>("LayerBarrageView");
    if (pOverlay) pOverlay->setVisible(bVisible);
}

bool BarrageMgr::sendBarrage(const std::string& strText) {
    CHECKF(!strText.empty());
    // The record starts zeroed and only server and text are filled in, so sender, name, icon and
    // colour go out as 0.
    ST_BARRAGE_INFO info{};
    info.nServer = static_cast<int32_t>(LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerGroup));
    SafeCopyUtf8(info.szText, strText.c_str(), sizeof(info.szText));
    CMsgGameBarrage msg;
    CHECKF(msg.CreateBaseMsg(EMBA_BARRAGE_NEW));
    CHECKF(msg.AppendInfo(info));
    return m_holdSend.send(msg);
}

// Checks length and prefix only. A code with a letter among its last six characters still passes
// here and is turned down by getFaceType.
bool BarrageMgr::isFace(const std::string& text) {
    return text.size() == kFaceHeadLen + kFaceDigits && text.compare(0, kFaceHeadLen, BARRAGE_FACE_HEAD) == 0;
}

int BarrageMgr::getFaceType(const std::string& text) {
    if (!isFace(text)) return 0;
    int nType = 0;
    for (size_t i = kFaceHeadLen; i < text.size(); ++i) {
        const char c = text[i];
        CHECKF(c >= '0' && c <= '9');
        // Leading zeros add nothing: the digits 000042 give 42.
        nType = nType * 10 + (c - '0');
    }
    return nType;
}

std::string BarrageMgr::getFaceString(int nType) {
    // The upper limit keeps the number within six digits. 1000000 would print as seven, be cut to
    // 100000 by the buffer and name a different face.
    IF_NOT(nType >= 0 && nType <= kMaxFaceType) return std::string();
    if (!ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_face, nType)) return std::string();
    char szDigits[kFaceDigits + 1] = {};
    std::snprintf(szDigits, sizeof(szDigits), "%06d", nType);
    return BARRAGE_FACE_HEAD + std::string(szDigits);
}
