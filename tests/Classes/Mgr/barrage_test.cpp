// Barrages: the kept stream, the screens it reaches, the daily allowance, colours and faces.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/CreateHelper.h"
#include "Global/TextHelper.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Root.h"
#include "SceneMain/Barrage/LayerBarrageView.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerSJView.h"

using namespace testing_support;

namespace {

// The message wall and the flying overlay, recording the texts they are given.
class RecordingSJView : public LayerSJView {
public:
    // Keeps the text and does not call the base method, so a test can read exactly which barrages
    // the manager handed over and in what order.
    void addBarrage(ST_BARRAGE_INFO& info) override { vecText.push_back(info.szText); }
    std::vector<std::string> vecText;
};
class RecordingBarrageView : public LayerBarrageView {
public:
    void addBarrage(ST_BARRAGE_INFO& info) override { vecText.push_back(info.szText); }
    std::vector<std::string> vecText;
};

// The record starts zeroed, so name and colour are empty unless a test sets them. The copy is
// bounded by the size of the text field.
ST_BARRAGE_INFO barrageOf(uint32_t idUser, const char* pszText) {
    ST_BARRAGE_INFO info{};
    info.idUser = idUser;
    SafeCopy(info.szText, pszText, sizeof(info.szText));
    return info;
}

class BarrageTest : public PlayerStateWorld {
protected:
    static BarrageMgr* mgr() { return BarrageMgr::getInstance(); }
    static std::vector<ST_BARRAGE_INFO> all() {
        std::vector<ST_BARRAGE_INFO> vecInfo;
        mgr()->getAllBarrage(vecInfo);
        return vecInfo;
    }
    // Writes the daily count under the key that getLeftFreeCount reads. The value is stored as
    // given, so a test can also pass a negative count or one above the allowance.
    static void setSentToday(int64_t i64Sent) {
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = 3;
        stMask.unKey = 40006;
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = i64Sent;
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    // The sample config.csv without its rows 29 and 30, plus `strRows`.
    void installConfig(const std::string& strRows) {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        std::istringstream in(mapMember["config.csv"]);
        std::string strCsv, strLine;
        // Only a match at the very start of a line drops it, so a row such as 129 would stay. Each
        // kept line gets its newline back, which lets the added rows begin on a line of their own.
        while (std::getline(in, strLine))
            if (strLine.rfind("29,", 0) != 0 && strLine.rfind("30,", 0) != 0) strCsv += strLine + "\n";
        mapMember["config.csv"] = strCsv + strRows;
        // The whole archive is written again with the other tables unchanged, and the reload is
        // needed before the managers see the new rows.
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }

    // A running main scene whose overlay and wall record what they get.
    void runRecordingMainScene() {
        SceneMain* pScene = runMainScene();
        engine::Node* pReal = pScene->getChildByName("LayerBarrageView");
        ASSERT_NE(pReal, nullptr);
        // The parent has to be read before the removal, since afterwards the real overlay no
        // longer has one. The recording overlay then takes the same place in the scene.
        engine::Node* pLane = pReal->getParent();
        pReal->removeFromParent();
        m_pOverlay = CreateAutoreleased<RecordingBarrageView>();
        ASSERT_NE(m_pOverlay, nullptr);
        pLane->addChild(m_pOverlay);
        m_pWall = CreateAutoreleased<RecordingSJView>();
        ASSERT_NE(m_pWall, nullptr);
        // The wall hangs under the main layer, not beside the overlay. Both pointers are plain
        // ones and are good only while the scene keeps its children.
        pScene->getLayerMain()->addChild(m_pWall);
    }

    RecordingBarrageView* m_pOverlay = nullptr;
    RecordingSJView* m_pWall = nullptr;
};

TEST_F(BarrageTest, KeepsTheNewestThirtyOldestFirst) {
    // One more than the limit, so the barrage of user 1 is dropped and users 2 to 31 remain.
    for (uint32_t i = 1; i <= 31; ++i) mgr()->pushBarrage(barrageOf(i, "hello"), false);
    std::vector<ST_BARRAGE_INFO> vecInfo = all();
    ASSERT_EQ(vecInfo.size(), 30u);
    EXPECT_EQ(vecInfo.front().idUser, 2u);
    EXPECT_EQ(vecInfo.back().idUser, 31u);

    // getAllBarrage appends to what the caller holds.
    std::vector<ST_BARRAGE_INFO> vecOut(1, barrageOf(99, "mine"));
    // The caller's own record stays in front and the thirty kept ones follow it, 31 in all.
    mgr()->getAllBarrage(vecOut);
    ASSERT_EQ(vecOut.size(), 31u);
    EXPECT_EQ(vecOut[0].idUser, 99u);
    EXPECT_EQ(vecOut[1].idUser, 2u);

    mgr()->clearBarrage();
    EXPECT_TRUE(all().empty());
}

TEST_F(BarrageTest, KeptTextsAreTerminatedEvenWhenTheRecordFillsThem) {
    ST_BARRAGE_INFO info{};
    // Fills the field to its last byte and leaves no terminator. The kept copy must give up one
    // byte for it: 32 becomes 31 for the name and 128 becomes 127 for the text.
    memset(info.szName, 'N', sizeof(info.szName));
    memset(info.szText, 'T', sizeof(info.szText));
    info.nColor = 147;
    mgr()->pushBarrage(info, false);  // no main scene: nothing to tell
    std::vector<ST_BARRAGE_INFO> vecInfo = all();
    ASSERT_EQ(vecInfo.size(), 1u);
    EXPECT_EQ(std::string(vecInfo[0].szName), std::string(31, 'N'));
    EXPECT_EQ(std::string(vecInfo[0].szText), std::string(127, 'T'));
    EXPECT_EQ(vecInfo[0].nColor, 147);
}

TEST_F(BarrageTest, AFullFieldOfTwoByteCharactersIsCutOnACharacter) {
    ST_BARRAGE_INFO info{};
    // Each character takes two bytes, so the 32-byte name holds exactly 16 of them and again has
    // no room for a terminator.
    for (size_t i = 0; i + 1 < sizeof(info.szName); i += 2) memcpy(info.szName + i, "\xc3\xa9", 2);
    for (size_t i = 0; i + 1 < sizeof(info.szText); i += 2) memcpy(info.szText + i, "\xc3\xa9", 2);
    mgr()->pushBarrage(info, false);
    std::vector<ST_BARRAGE_INFO> vecInfo = all();
    ASSERT_EQ(vecInfo.size(), 1u);
    // 31 and 127 bytes would split the last character: it is left out.
    EXPECT_EQ(strlen(vecInfo[0].szName), 30u);
    // A cut at 127 bytes would keep half of the 64th character. Dropping it whole leaves 63
    // characters, or 126 bytes.
    EXPECT_EQ(strlen(vecInfo[0].szText), 126u);
    EXPECT_EQ(std::string(vecInfo[0].szText).substr(124), "\xc3\xa9");
}

TEST_F(BarrageTest, NewBarragesReachTheWallAndOnlyAVisibleOverlay) {
    runRecordingMainScene();
    mgr()->pushBarrage(barrageOf(1, "both"), true);
    // The flag decides whether the screens are told. With false the barrage goes into the kept
    // stream only.
    mgr()->pushBarrage(barrageOf(2, "listed only"), false);
    mgr()->visibleBarrageView(false);
    EXPECT_FALSE(m_pOverlay->isVisible());
    mgr()->pushBarrage(barrageOf(3, "wall only"), true);

    EXPECT_EQ(m_pWall->vecText, (std::vector<std::string>{"both", "wall only"}));
    EXPECT_EQ(m_pOverlay->vecText, (std::vector<std::string>{"both"}));
    // The kept stream has all three, whether or not a screen was told or the overlay was hidden.
    EXPECT_EQ(all().size(), 3u);
}

TEST_F(BarrageTest, VisibleBarrageViewSwitchesTheMainScenesOverlay) {
    // The call must simply return when there is no scene. It leaves no setting that hides the
    // overlay created next in a way the later checks rely on.
    mgr()->visibleBarrageView(false);  // no main scene yet: nothing to switch

    SceneMain* pScene = runMainScene();
    engine::Node* pOverlay = pScene->getChildByName("LayerBarrageView");
    ASSERT_NE(pOverlay, nullptr);
    mgr()->visibleBarrageView(false);
    EXPECT_FALSE(pOverlay->isVisible());
    mgr()->visibleBarrageView(true);
    EXPECT_TRUE(pOverlay->isVisible());
}

TEST_F(BarrageTest, FreeCountIsTheAllowanceLessTodaysBarrages) {
    struct Case {
        int64_t i64Sent;
        int nLeft;
    };
    // The sample allowance (config 29) is 3.
    const Case kCases[] = {{0, 3}, {2, 1}, {3, 0}, {5, 0}, {-4, 3}};
    // The rest is held between 0 and the allowance: 2 sent leaves 3 - 2 = 1, 5 sent gives 0
    // instead of -2, and a count of -4 is treated as nothing sent.
    for (const Case& c : kCases) {
        setSentToday(c.i64Sent);
        EXPECT_EQ(mgr()->getLeftFreeCount(), c.nLeft) << c.i64Sent;
    }
    EXPECT_EQ(mgr()->GetSendCost(), 10);
}

TEST_F(BarrageTest, AllowanceAndPriceComeFromConfigWithDefaults) {
    installConfig("29,5,free\n30,25,price\n");
    // This count also holds for the second half of the test: 5 - 1 = 4 with the row present, then
    // 3 - 1 = 2 from the default once the rows are gone.
    setSentToday(1);
    EXPECT_EQ(mgr()->getLeftFreeCount(), 4);
    EXPECT_EQ(mgr()->GetSendCost(), 25);

    installConfig("");
    EXPECT_EQ(mgr()->getLeftFreeCount(), 2);
    EXPECT_EQ(mgr()->GetSendCost(), 10);
}

TEST_F(BarrageTest, ColoursByIndex) {
    struct Case {
        int nIndex;
        engine::Color4B color;
    };
    // Indexes 141 to 150 have colours of their own. The neighbours 140 and 151, zero and a
    // negative index all fall back to the colour of 148.
    const Case kCases[] = {
        {141, {131, 131, 131, 255}}, {142, {91, 241, 18, 255}},  {143, {31, 213, 232, 255}},
        {144, {170, 18, 241, 255}},  {145, {241, 178, 26, 255}}, {146, {232, 209, 51, 255}},
        {147, {255, 0, 0, 255}},     {148, {253, 232, 176, 255}}, {149, {234, 208, 34, 255}},
        {150, {218, 202, 168, 255}}, {0, {253, 232, 176, 255}},  {140, {253, 232, 176, 255}},
        {151, {253, 232, 176, 255}}, {-147, {253, 232, 176, 255}},
    };
    for (const Case& c : kCases) {
        const engine::Color4B color = BarrageMgr::getColorByIndex(c.nIndex);
        EXPECT_TRUE(color == c.color) << c.nIndex << ": " << int(color.r) << "," << int(color.g) << ","
                                      << int(color.b) << "," << int(color.a);
    }
}

TEST_F(BarrageTest, FaceCodesRoundTripAndOnlyExactCodesDecode) {
    // The number is padded with zeros to six digits. A type missing from the table, a negative one
    // or one of seven digits gives an empty string.
    EXPECT_EQ(BarrageMgr::getFaceString(7), "QUARN_FACE_HEAD_000007");
    EXPECT_EQ(BarrageMgr::getFaceType(BarrageMgr::getFaceString(7)), 7);
    EXPECT_EQ(BarrageMgr::getFaceString(4), "");  // not in face.csv
    EXPECT_EQ(BarrageMgr::getFaceString(-1), "");
    EXPECT_EQ(BarrageMgr::getFaceString(1000000), "");

    struct Case {
        std::string text;
        bool bFace;
        int nType;
    };
    // A face is recognised by its 16-character prefix and a total length of 22; the digits are
    // judged later by getFaceType. The last row passes its length because the text contains a zero
    // byte, and its literal is split so that the digits after \0 are not read as part of the
    // escape.
    const Case kCases[] = {
        {"QUARN_FACE_HEAD_000007", true, 7},
        {"QUARN_FACE_HEAD_999999", true, 999999},
        {"QUARN_FACE_HEAD_00007", false, 0},
        {"QUARN_FACE_HEAD_0000007", false, 0},
        {"QUARN_FACE_HEAD_", false, 0},
        {"", false, 0},
        {"quarn_face_head_000007", false, 0},
        {"XQUARN_FACE_HEAD_00007", false, 0},
        // The right shape but not all digits: no face type.
        {"QUARN_FACE_HEAD_00a007", true, 0},
        {"QUARN_FACE_HEAD_-00007", true, 0},
        {"QUARN_FACE_HEAD_ 00007", true, 0},
        {std::string("QUARN_FACE_HEAD_00\0" "007", 22), true, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(BarrageMgr::isFace(c.text), c.bFace) << c.text;
        EXPECT_EQ(BarrageMgr::getFaceType(c.text), c.nType) << c.text;
    }

    // A code with a non-digit is refused with a check line.
    logs().clear();
    // Five digits and a letter give the right length, so the code passes the shape test and is
    // refused at the digit check. The log was cleared first because the cases above leave the same
    // line.
    EXPECT_EQ(BarrageMgr::getFaceType("QUARN_FACE_HEAD_12345x"), 0);
    EXPECT_EQ(logs().count("CHECKF(c >= '0' && c <= '9')"), 1u);
}

}  // namespace
