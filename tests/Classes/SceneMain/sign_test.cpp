// The sign-in and blessing pop-up over a link to the scripted server: its first tab, the tiles
// of today's signed slots, the used slot, the blessed day, the cost the player cannot pay and one
// request per tap until the answer, a refusal or a link break.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/TimeHelper.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/SignMgr.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Common/MsgGameSign.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/ShaderEffect.h"
#include "ui/ImageView.h"
#include "ui/TextBMFont.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::ScreenWorld;
using testing_support::tap;

namespace {

// The tests put the sign-in list, the blessing data and the signed bits in place, open the pop-up
// and then tap it, comparing picture effects, marks, hints and the frames the server received.
// Server answers are fed in as raw message bodies at the point where a test wants them. The clock
// and the time zone are fixed together in SetUp, so the day a test writes into a blessing is the
// day the layer takes for today. The hold on a waiting request is static and outlives the layer
// that sent it.
constexpr uint32_t kMaskSign = 30001;

class SignScreenTest : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        m_pScene = openMain();
        // The server opened on 2030-06-10 and its wall clock (the device's zone) reads 12:30 on
        // the 15th: the afternoon slot (1).
        LogicDataMgr::getInstance()->SetMemoryDataAttr(7, localSeconds(2030, 6, 10, 0, 0));
        // The times are built in the device's zone, so the same zone has to be stored with them.
        // With another one, 12:30 would read as a different hour and perhaps a different slot.
        LogicDataMgr::getInstance()->SetMemoryDataAttr(8, GetTimeZone());
        setServerNow(localSeconds(2030, 6, 15, 12, 30));
    }
    static uint32_t localSeconds(int nYear, int nMonth, int nDay, int nHour, int nMinute) {
        return testing_support::localSecondsOf(nYear, nMonth, nDay, nHour, nMinute, 0);
    }
    // One bit for each slot of the day, the lowest first: 0b010 is slot 1, the afternoon.
    static void setSigned(int64_t i64Bits) { testing_support::setUserMask(3, kMaskSign, i64Bits); }
    // Today's row and two days after it.
    static void receiveList() {
        SignMgr* pSign = SignMgr::getInstance();
        // Cleared first, so that calling this again does not pile up rows.
        pSign->clearData();
        // The first prize is 1000, 1001 and 1002 for the three days, which tells the rows apart.
        for (int32_t nDay = 0; nDay < 3; ++nDay)
            pSign->addData(ST_SIGN_AWARD_INFO{nDay, {{501, 1000 + nDay}, {998, 10}, {10001, 1}}});
        pSign->endData(LoginMgr::getInstance()->GetServerStartDays());
    }
    // The day number on the server's clock in the server's zone. A blessing that carries this
    // number counts as today's; the tests pass day 0 for a role that has not blessed yet.
    static int32_t today() {
        return static_cast<int32_t>(UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_DAY));
    }
    // The three kinds with their prizes; blessed on `nDay` with `nType`.
    static void receiveBless(int32_t nDay, int32_t nType) {
        Body b;
        // The last number of the header is the count of entries, so it has to match the three
        // appended below.
        b.i16(1).i16(0).i32(5).i32(nDay).i32(nType).i32(3);
        // Entry k scales with its kind: for kind 2 it holds 2, 2000, 1000, 10 and a fixed 2.
        for (int32_t k = 1; k <= 3; ++k) b.i32(k).i64(1000 * k).i64(500 * k).i32(5 * k).i32(2);
        apply(5019, b);
    }
    LayerSign* open() {
        LayerSign* pLayer = LayerSign::create();
        // ASSERT cannot be used in a function that returns a value, so the failure is noted here
        // and each caller asserts on the result.
        EXPECT_NE(pLayer, nullptr);
        if (pLayer) m_pScene->addChild(pLayer);
        advance(600);
        return pLayer;
    }
    static MY_SHADER_EFFECT effectOf(engine::Node* pRoot, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        // -1 stands for a picture that was not found and differs from both effects the tests
        // expect.
        return p ? static_cast<MY_SHADER_EFFECT>(p->getColorEffect()) : MY_SHADER_EFFECT(-1);
    }
    static engine::Node* blessRow(LayerSign* pLayer, int nKind) {
        return seek(pLayer, "LayoutBless_" + std::to_string(nKind));
    }
    // Gives the masks in slot order, so a whole day can be compared in one step.
    std::vector<bool> todaysMasks(LayerSign* pLayer) const {
        std::vector<bool> vec;
        for (WidgetGoods* pGoods : pLayer->getTodayGoods()) vec.push_back(pGoods->getbChooseMask());
        return vec;
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(SignScreenTest, EachSignedSlotMasksItsOwnTile) {
    receiveList();
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // Bit n belongs to tile n, so the vector runs the opposite way to the binary number: 0b110
    // gives false, true, true. Going from 0b011 to 0b110 also clears tile 0, so the update has to
    // take masks off as well as put them on.
    const struct {
        int64_t i64Bits;
        std::vector<bool> vecMasked;
    } kCases[] = {{0b011, {true, true, false}}, {0b110, {false, true, true}}, {0b101, {true, false, true}}};
    for (const auto& c : kCases) {
        setSigned(c.i64Bits);
        ASSERT_TRUE(pLayer->updateSign());
        EXPECT_EQ(todaysMasks(pLayer), c.vecMasked) << c.i64Bits;
    }
    // A second load of the list keeps three tiles for today.
    ASSERT_TRUE(pLayer->loadSignInfo());
    ASSERT_TRUE(pLayer->loadSignInfo());
    EXPECT_EQ(pLayer->getTodayGoods().size(), 3u);
    // The bits of the last case, 0b101, still show after the tiles were loaded again.
    EXPECT_EQ(todaysMasks(pLayer), (std::vector<bool>{true, false, true}));
}

TEST_F(SignScreenTest, AUsedSlotSaysSoAndSendsNothing) {
    receiveList();
    receiveBless(today(), 1);
    setSigned(0b010);  // the afternoon is signed
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(shown(pLayer, "LayoutBless")) << "nothing left to do: the bless tab";
    tap(seek(seek(pLayer, "LayoutSignBtn"), "ImageViewText"));
    ASSERT_TRUE(shown(pLayer, "LayoutSign"));
    // The grey button still takes the tap: it answers with a hint instead of a request.
    EXPECT_EQ(effectOf(seek(pLayer, "LayoutSign"), "ImageViewSign"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    tap(seek(seek(pLayer, "LayoutSign"), "ImageViewSign"));
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(103)));
    EXPECT_TRUE(sent(5014, EMSA_SIGN).empty());
}

TEST_F(SignScreenTest, ASignInIsSentOnceUntilItsAnswer) {
    receiveList();
    receiveBless(today(), 1);
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(shown(pLayer, "LayoutSign")) << "blessed today, a slot open: the sign-in tab";
    EXPECT_TRUE(shown(seek(pLayer, "LayoutSignBtn"), "ImageViewMark"));
    engine::Node* pButton = seek(seek(pLayer, "LayoutSign"), "ImageViewSign");
    tap(pButton);
    // No answer has been applied yet, so this second tap must not produce another frame.
    tap(pButton);
    std::vector<gameserver::ClientFrame> vecSent = sent(5014, EMSA_SIGN);
    ASSERT_EQ(vecSent.size(), 1u);
    EXPECT_EQ(vecSent[0].body, (Body().i16(2).i16(0).i32(0).i32(0).bytes()));
    EXPECT_EQ(effectOf(seek(pLayer, "LayoutSign"), "ImageViewSign"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    // The refusal frees the button; the server's reason shows.
    apply(5014, Body().i16(2).i16(1).i32(0).i32(0));
    // The answer's second field was 1, a refusal; the success further down has 0 there.
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(79)));
    tap(pButton);
    // A second frame proves that the refusal lifted the hold.
    ASSERT_EQ(sent(5014, EMSA_SIGN).size(), 2u);
    // The success marks the slot's own tile.
    setSigned(0b010);
    // The signed bit is set before the answer is applied, because the tiles take their masks from
    // the bits and the answer names no slot as signed.
    apply(5014, Body().i16(2).i16(0).i32(0).i32(0));
    EXPECT_EQ(todaysMasks(pLayer), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(LayerSign::isSignHeld());
}

TEST_F(SignScreenTest, TodaysBlessingGreysTheButtonAndMarksItsKind) {
    receiveList();
    receiveBless(today(), 2);
    setSigned(0b111);
    // Plenty of gems, so that the refusal below can only come from today's blessing and not from
    // the cost.
    setMoney(998, 500);
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(shown(pLayer, "LayoutBless"));
    EXPECT_EQ(effectOf(seek(pLayer, "LayoutBless"), "ImageViewBless"), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_TRUE(shown(blessRow(pLayer, 2), "ImageViewCheckBg"));
    EXPECT_TRUE(shown(blessRow(pLayer, 2), "ImageViewCheck"));
    EXPECT_FALSE(shown(blessRow(pLayer, 1), "ImageViewCheckBg"));
    EXPECT_FALSE(shown(seek(pLayer, "LayoutBlessBtn"), "ImageViewMark"));
    // Another kind cannot be chosen, and a tap on the button says why.
    tap(seek(blessRow(pLayer, 3), "ImageViewBg"));
    // The choice stays on the kind blessed today, although the tap fell on kind 3.
    EXPECT_EQ(pLayer->getSelectBlessType(), 2);
    EXPECT_FALSE(shown(blessRow(pLayer, 3), "ImageViewCheck"));
    tap(seek(seek(pLayer, "LayoutBless"), "ImageViewBless"));
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(198)));
    EXPECT_TRUE(sent(5019, EMBA_BLESS).empty());
}

TEST_F(SignScreenTest, ACostAboveTheGemsHeldIsRedAndRefused) {
    receiveList();
    receiveBless(0, 0);
    // 80 gems lie between the costs of 50 and 100, so exactly one of the two paid kinds is too
    // dear.
    setMoney(998, 80);
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    auto colourOf = [&](int nKind) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(seek(blessRow(pLayer, nKind), "TextBMFontVas"));
        // Black stands for a missing label and matches neither of the expected colours.
        return p ? p->getColor() : engine::Color3B(0, 0, 0);
    };
    EXPECT_EQ(colourOf(3), engine::Color3B(254, 66, 2)) << "100 gems, 80 held";
    EXPECT_EQ(colourOf(2), engine::Color3B(218, 202, 168)) << "50 gems";
    EXPECT_FALSE(shown(blessRow(pLayer, 1), "TextBMFontVas")) << "the free kind";
    tap(seek(blessRow(pLayer, 3), "ImageViewBg"));
    // A kind that is too dear can still be chosen; the refusal comes with the tap on the bless
    // button.
    EXPECT_EQ(pLayer->getSelectBlessType(), 3);
    tap(seek(seek(pLayer, "LayoutBless"), "ImageViewBless"));
    EXPECT_TRUE(hasHint("Not enough gems."));
    EXPECT_TRUE(sent(5019, EMBA_BLESS).empty());
}

TEST_F(SignScreenTest, ADoubleTapBlessesOnceAndALinkBreakFreesTheButton) {
    receiveList();
    receiveBless(0, 0);
    setMoney(998, 500);
    LayerSign* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    tap(seek(blessRow(pLayer, 2), "ImageViewBg"));
    engine::Node* pButton = seek(seek(pLayer, "LayoutBless"), "ImageViewBless");
    tap(pButton);
    tap(pButton);
    std::vector<gameserver::ClientFrame> vecSent = sent(5019, EMBA_BLESS);
    ASSERT_EQ(vecSent.size(), 1u);
    // The kind stands at byte 12, after two 16-bit fields, one 32-bit field and the day: 2 + 2 + 4
    // + 4.
    EXPECT_EQ(fieldAt<int32_t>(vecSent[0].body, 12), 2);
    EXPECT_TRUE(LayerSign::isBlessHeld());
    // Reopening the screen keeps the hold.
    pLayer->removeFromParent();
    // Time runs on after the removal, so the second layer is opened with the first one gone.
    advance(600);
    pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    tap(seek(blessRow(pLayer, 2), "ImageViewBg"));
    tap(seek(seek(pLayer, "LayoutBless"), "ImageViewBless"));
    // A new layer and a third tap add no frame, since the hold is not kept in the layer object.
    EXPECT_EQ(sent(5019, EMBA_BLESS).size(), 1u);
    // The link breaks: the button works again.
    ASSERT_TRUE(server().push({gameserver::close()}));
    // The break takes effect when the client handles it, so the test runs until the hold is
    // lifted.
    ASSERT_TRUE(applyUntil([] { return !LayerSign::isBlessHeld(); }));
    // The layer that was open during the break loses its grey by itself, without being reopened.
    EXPECT_EQ(effectOf(seek(pLayer, "LayoutBless"), "ImageViewBless"), MY_SHADER_EFFECT_NONE);
}

}  // namespace
