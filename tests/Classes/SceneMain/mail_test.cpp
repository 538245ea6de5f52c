// The mailbox and the letter: gifts and notices in one list, taking a gift, reading a notice,
// clearing, and a letter that grows with its text; then the whole road against the default
// script, where a taken gift's goods reach the money and the bag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/MoneyMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/Mail/LayerMailComment.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace testing_support;

namespace {

// Builds one gift record for the tests to hand to GiftMgr or to the sort function. nTaken goes
// into nGetFlag, so 0 is a gift still to be taken and 1 one already taken.
GIFT_INFO gift(int64_t idGift, const char* pszTitle, uint32_t nType, int64_t i64Count, uint32_t unDelete,
               int32_t nTaken = 0) {
    // Zeroing the whole record matters for the title: strncpy copies at most size - 1 bytes and
    // writes no terminator when the title fills them, so the last byte has to be zero already.
    GIFT_INFO info{};
    info.idGift = idGift;
    strncpy(info.szTitle, pszTitle, sizeof(info.szTitle) - 1);
    info.nGiftType = nType;
    info.i64Count = i64Count;
    info.unDeleteTime = unDelete;
    info.nGetFlag = nTaken;
    return info;
}

// Gives null when the node is missing or is no list view, since a dynamic_cast of null stays null;
// titles and rowTitled both test for that.
engine::ui::ListView* listOf(engine::Node* pMailbox) {
    return dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pMailbox, "ListViewMail"));
}
std::string textOf(engine::Node* pRoot, const char* pszName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, pszName));
    return pText ? pText->getString() : std::string("<none>");
}
// The rows' titles, top to bottom.
std::vector<std::string> titles(engine::Node* pMailbox) {
    // A missing list also gives an empty vector, the same answer as a list without rows. The tests
    // that expect no rows therefore look at TextNullHint as well.
    std::vector<std::string> vec;
    if (engine::ui::ListView* pList = listOf(pMailbox))
        for (engine::ui::Widget* pRow : pList->getItems()) vec.push_back(textOf(pRow, "TextMailTitle"));
    return vec;
}
// Returns the first row with this title, so a test that looks rows up this way needs titles that
// differ. Without a match it returns null, while marked and greyed need a real row.
engine::ui::Widget* rowTitled(engine::Node* pMailbox, const std::string& strTitle) {
    if (engine::ui::ListView* pList = listOf(pMailbox))
        for (engine::ui::Widget* pRow : pList->getItems())
            if (textOf(pRow, "TextMailTitle") == strTitle) return pRow;
    return nullptr;
}
bool marked(engine::Node* pRow) { return UIHelper::seekNodeByName(pRow, "ImageViewMark")->isVisible(); }
bool greyed(engine::Node* pRow) {
    auto* pLook = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewLook"));
    return pLook && pLook->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
}

class MailTest : public PokerWorld {
protected:
    // Notices in the saved slots from mail_id01 on (value: id x 10 + read flag), read back.
    static void storeNotices(std::initializer_list<int> values) {
        // The values fill neighbouring slots in the order given and leave later slots alone. With
        // {1041, 10}, mail_id01 holds notice 104 as read and mail_id02 holds notice 1 as unread.
        int nSlot = SAVE_DATA_mail_id01;
        for (int nValue : values) SetSaveData(static_cast<SAVE_DATA>(nSlot++), nValue);
        // The manager is emptied and initialised again only after the slots are written, so that
        // it holds these notices and not what an earlier set-up loaded.
        MailMgr::getInstance()->clear();
        MailMgr::getInstance()->initMail();
    }
    LayerMail* openMailbox() {
        LayerMail* pMailbox = LayerMail::create();
        // gtest's ASSERT macros work only in functions returning void, so a failure is recorded
        // here and null goes back; each caller asserts on the result before using it.
        EXPECT_NE(pMailbox, nullptr);
        if (pMailbox) m_pScene->addChild(pMailbox);
        advance(1000);  // slid in
        return pMailbox;
    }
    // The base set-up has to come first, because the main scene is opened on the world it
    // prepares.
    void SetUp() override {
        PokerWorld::SetUp();
        m_pScene = runMainScene();
    }
    // Set anew for each test in SetUp. The mailbox is added to it as a child, and the tests look
    // up the mailbox and the letter among its children by name.
    SceneMain* m_pScene = nullptr;
};

TEST_F(MailTest, GiftsSortUntakenFirstThenByDeletionTimeThenById) {
    // Each case gives the expected answer to "does a come before b". In the unsigned case
    // 0xFFFFFFF0 is 4294967280 and sorts after 5; read as signed it would be -16 and come first.
    // The last case compares equal gifts and must be false, as a strict ordering requires.
    const struct {
        GIFT_INFO a, b;
        bool bBefore;
    } kCases[] = {
        {gift(9, "", 501, 1, 500, 0), gift(1, "", 501, 1, 100, 1), true},   // untaken first
        {gift(9, "", 501, 1, 100, 0), gift(1, "", 501, 1, 500, 0), true},   // deleted sooner
        {gift(1, "", 501, 1, 0xFFFFFFF0u, 0), gift(2, "", 501, 1, 5, 0), false},  // deletion time is unsigned
        {gift(1, "", 501, 1, 100, 0), gift(2, "", 501, 1, 100, 0), true},   // same time: by id
        {gift(-5, "", 501, 1, 100, 0), gift(2, "", 501, 1, 100, 0), true},  // ids compare signed
        {gift(2, "", 501, 1, 100, 0), gift(2, "", 501, 1, 100, 0), false},
    };
    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
        EXPECT_EQ(GetBatterGiftSort(kCases[i].a, kCases[i].b), kCases[i].bBefore) << i;
}

TEST_F(MailTest, AnEmptyMailboxShowsItsHintAndClearDoesNothing) {
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    EXPECT_TRUE(titles(pMailbox).empty());
    EXPECT_TRUE(UIHelper::seekNodeByName(pMailbox, "TextNullHint")->isVisible());
    // Clearing with nothing to clear must neither close the mailbox nor hide the hint, so both are
    // looked at again after the tap.
    tap(UIHelper::seekNodeByName(pMailbox, "ImageViewClear"));
    stepFrames(1);
    EXPECT_EQ(m_pScene->getChildByName("LayerMail"), pMailbox);
    EXPECT_TRUE(UIHelper::seekNodeByName(pMailbox, "TextNullHint")->isVisible());
}

TEST_F(MailTest, TheListHoldsUntakenGiftsThenNoticesThenTakenGifts) {
    // The time is read once, so that the deletion times and the expected interval texts further
    // down are worked out from the same moment.
    const uint32_t unNow = serverNow();
    GiftMgr* pGifts = GiftMgr::getInstance();
    // The gifts are added out of order on purpose: the order seen later has to come from sorting
    // and not from the order of these calls.
    pGifts->addInfo(gift(5, "Late", 501, 100, unNow + 3 * 86400));
    pGifts->addInfo(gift(4, "Taken", 501, 100, unNow + 60, 1));
    pGifts->addInfo(gift(3, "Same time B", 10001, 2, unNow + 7200));
    pGifts->addInfo(gift(2, "Same time A", 501, 100, unNow + 7200));
    // Shares its low 32 bits with gift 2: still a row of its own.
    pGifts->addInfo(gift(0x100000002LL, "High id", 501, 100, unNow + 7200, 1));
    storeNotices({1041, 10, 30, 9990});  // 104 read, 1 and 3 unread, 999 not in the table
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    // Gifts 2 and 3 share a deletion time, so the id puts "Same time A" first, and "Late" follows
    // with three days left. Then come notices 1 and 3, with the read 104 behind them. The taken
    // gifts close the list, 60 seconds before 7200.
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Same time A", "Same time B", "Late", "Welcome",
                                                          "The furnace", "New cards", "Taken", "High id"}))
        << "the notice 999 without a table row is left out";
    // Leaving out notice 999 is not silent: the failed table lookup has to show in the log.
    EXPECT_TRUE(logs().contains("IsExistSingle(CONST_TABLE_TYPE_mail_tips"));
    EXPECT_FALSE(UIHelper::seekNodeByName(pMailbox, "TextNullHint")->isVisible());

    // One row for each kind of entry. A read notice such as "New cards" only loses its mark, while
    // a taken gift loses its mark and is greyed as well.
    const struct {
        const char* pszTitle;
        std::string strTips, strLeft;
        bool bLeftShown, bMarked, bGreyed;
    } kRows[] = {
        {"Same time A", WidgetGoods::getTypeName(501), getIntervalTimeString(unNow, unNow + 7200), true, true, false},
        {"Same time B", WidgetGoods::getTypeName(10001), getIntervalTimeString(unNow, unNow + 7200), true, true, false},
        {"Late", WidgetGoods::getTypeName(501), getIntervalTimeString(unNow, unNow + 3 * 86400), true, true, false},
        {"Welcome", "The team", "", false, true, false},
        {"New cards", "The team", "", false, false, false},
        {"Taken", WidgetGoods::getTypeName(501), getIntervalTimeString(unNow, unNow + 60), true, false, true},
    };
    for (const auto& r : kRows) {
        engine::ui::Widget* pRow = rowTitled(pMailbox, r.pszTitle);
        ASSERT_NE(pRow, nullptr) << r.pszTitle;
        EXPECT_EQ(textOf(pRow, "TextMailTips"), r.strTips) << r.pszTitle;
        EXPECT_EQ(UIHelper::seekNodeByName(pRow, "TextLeftTime")->isVisible(), r.bLeftShown) << r.pszTitle;
        if (r.bLeftShown) {
            EXPECT_EQ(textOf(pRow, "TextLeftTime"), r.strLeft) << r.pszTitle;
        }
        EXPECT_EQ(marked(pRow), r.bMarked) << r.pszTitle;
        EXPECT_EQ(greyed(pRow), r.bGreyed) << r.pszTitle;
        // A gift row shows its goods instead of the letter picture.
        const bool bGift = r.bLeftShown;
        // Only gifts show a time left, so bLeftShown also tells gifts from notices. The letter
        // picture and the goods widget must exclude each other: a gift has the goods, a notice the
        // picture.
        EXPECT_EQ(UIHelper::seekNodeByName(pRow, "LayoutMailLook")->isVisible(), !bGift) << r.pszTitle;
        engine::Node* pLook = UIHelper::seekNodeByName(pRow, "LayoutLook");
        bool bGoods = false;
        for (engine::Node* pChild : pLook->getChildren()) bGoods = bGoods || dynamic_cast<WidgetGoods*>(pChild);
        EXPECT_EQ(bGoods, bGift) << r.pszTitle;
    }
}

TEST_F(MailTest, ATakenGiftMovesBehindTheTakenGiftsAndAskingAgainIsRefused) {
    const uint32_t unNow = serverNow();
    GiftMgr* pGifts = GiftMgr::getInstance();
    pGifts->addInfo(gift(1, "First", 501, 100, unNow + 60));
    pGifts->addInfo(gift(2, "Second", 501, 100, unNow + 120));
    pGifts->addInfo(gift(3, "Old", 501, 100, unNow + 30, 1));
    storeNotices({10});
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    // Tells the manager directly that gift 1 is taken, without a server. The open mailbox has to
    // follow by itself, as it is not opened again before the titles are compared.
    pGifts->notifyGetGift(1);
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Second", "Welcome", "Old", "First"}));
    engine::ui::Widget* pRow = rowTitled(pMailbox, "First");
    EXPECT_TRUE(greyed(pRow));
    EXPECT_FALSE(marked(pRow));
    // Throws away hints collected so far, so the comparison below sees just the one raised by
    // tapping a taken gift.
    takeHints();
    tap(UIHelper::seekNodeByName(pRow, "ImageViewLook"));
    stepFrames(1);
    EXPECT_EQ(takeHints(), std::vector<std::string>{ReadConfigText(168)});

    // Emptied first, so that the two check lines counted below belong to the two refused calls,
    // one for id 0 and one for id 77, which has no gift. The rows must stay as they were.
    logs().clear();
    pMailbox->sortGiftList(0);
    pMailbox->sortGiftList(77);
    EXPECT_EQ(logs().count("CHECK("), 2u) << "no id and no row are refused";
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Second", "Welcome", "Old", "First"}));
}

TEST_F(MailTest, AReadNoticeMovesBehindTheOtherNoticesAheadOfTheTakenGifts) {
    GiftMgr::getInstance()->addInfo(gift(1, "Gift", 501, 100, serverNow() + 60));
    GiftMgr::getInstance()->addInfo(gift(2, "Taken", 501, 100, serverNow() + 60, 1));
    storeNotices({10, 30, 40});
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    const struct {
        unsigned idMail;
        std::vector<std::string> vecAfter;
    } kSteps[] = {
        {1, {"Gift", "The furnace", "Friends", "Welcome", "Taken"}},  // the first of three goes behind the other two
        {1, {"Gift", "The furnace", "Friends", "Welcome", "Taken"}},  // the last stays
        {4, {"Gift", "The furnace", "Welcome", "Friends", "Taken"}},
    };
    for (const auto& s : kSteps) {
        // Reading goes through the manager, and the open mailbox moves the row in answer. Reading
        // notice 1 a second time must change nothing, as it already stands last among the notices.
        MailMgr::getInstance()->lookMail(s.idMail);
        EXPECT_EQ(titles(pMailbox), s.vecAfter) << s.idMail;
        // Index 3 is the last of the three notices, after one gift and two other notices, so this
        // is the row of the notice just read: "Welcome" in the first two steps, "Friends" in the
        // third.
        EXPECT_FALSE(marked(rowTitled(pMailbox, s.vecAfter[3]))) << s.idMail;
    }
    EXPECT_TRUE(marked(rowTitled(pMailbox, "The furnace")));
}

TEST_F(MailTest, ClearRemovesEveryNoticeAndTheTakenGiftsAndKeepsTheUntakenInOrder) {
    const uint32_t unNow = serverNow();
    GiftMgr* pGifts = GiftMgr::getInstance();
    pGifts->addInfo(gift(1, "Soon", 501, 100, unNow + 60));
    pGifts->addInfo(gift(2, "Taken", 501, 100, unNow + 60, 1));
    pGifts->addInfo(gift(3, "Later", 501, 100, unNow + 600));
    pGifts->addInfo(gift(4, "Taken here", 501, 100, unNow + 600));
    // Notice 1 is stored as read and notice 3 as unread. Both must go, since clearing spares
    // untaken gifts but no notices.
    storeNotices({11, 30});
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    // Gift 4 is taken while the mailbox is open, so clearing has to catch it as well as gift 2,
    // which was already taken when the list was built.
    pGifts->notifyGetGift(4);
    tap(UIHelper::seekNodeByName(pMailbox, "ImageViewClear"));
    stepFrames(1);
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Soon", "Later"}));
    // The gifts must leave the manager and not just the screen: four were added and two were
    // taken, so two remain. isGet then answers false for gift 2, because its record is gone.
    EXPECT_EQ(pGifts->getGifts().size(), 2u);
    EXPECT_FALSE(pGifts->isGet(2));
    // The saved slots must be zeroed too, because initMail fills the manager from them and would
    // bring the notices back.
    for (SAVE_DATA eSlot : {SAVE_DATA_mail_id01, SAVE_DATA_mail_id02}) EXPECT_EQ(GetSaveData(eSlot), 0) << eSlot;
    std::vector<int64_t> vecMail;
    MailMgr::getInstance()->getMailSortKey(vecMail);
    EXPECT_TRUE(vecMail.empty());

    // A notice read later has no row and no place any more.
    logs().clear();
    pMailbox->sortMailList(3);
    EXPECT_TRUE(logs().contains("CHECK("));
    // The same mailbox is cleared again after each further gift is taken. This shows that its rows
    // still match the gifts after a clear, down to the empty list, where the hint returns.
    pGifts->notifyGetGift(1);
    tap(UIHelper::seekNodeByName(pMailbox, "ImageViewClear"));
    stepFrames(1);
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Later"}));
    pGifts->notifyGetGift(3);
    tap(UIHelper::seekNodeByName(pMailbox, "ImageViewClear"));
    stepFrames(1);
    EXPECT_TRUE(titles(pMailbox).empty());
    EXPECT_TRUE(UIHelper::seekNodeByName(pMailbox, "TextNullHint")->isVisible());
}

TEST_F(MailTest, ALetterIsRefusedWithoutATableRow) {
    for (unsigned idMail : {0u, 999u}) {
        EXPECT_EQ(LayerMailComment::createWithId(idMail), nullptr) << idMail;
    }
}

TEST_F(MailTest, ALetterGrowsByItsWrappedTextAndOpeningItReadsTheNotice) {
    storeNotices({10, 30});
    LayerMail* pMailbox = openMailbox();
    ASSERT_NE(pMailbox, nullptr);
    // The letters' blocks as the layout gives them, before any text.
    engine::Node* pBare = engine::CSLoader::createNode("LayerMailComment.csb");
    ASSERT_NE(pBare, nullptr);
    const float fBareHeight = UIHelper::seekNodeByName(pBare, "LayoutSentence")->getContentSize().height;
    const float fBareTitleY = UIHelper::seekNodeByName(pBare, "TextTitle")->getPositionY();

    tap(UIHelper::seekNodeByName(rowTitled(pMailbox, "The furnace"), "ImageViewLook"));
    stepFrames(1);
    auto* pLetter = dynamic_cast<LayerMailComment*>(m_pScene->getChildByName("LayerMailComment"));
    ASSERT_NE(pLetter, nullptr) << "the letter goes beside the mailbox";
    EXPECT_EQ(pLetter->getMailId(), 3u);
    EXPECT_TRUE(MailMgr::getInstance()->isLook(3));
    // The slot goes from 30 to 31: id 3 times 10 plus the read flag. Opening the letter thus saves
    // the read state as well as changing the row.
    EXPECT_EQ(GetSaveData(SAVE_DATA_mail_id02), 31);
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Welcome", "The furnace"}));
    EXPECT_FALSE(marked(rowTitled(pMailbox, "The furnace")));

    engine::Node* pSentence = UIHelper::seekNodeByName(pLetter, "LayoutSentence");
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pSentence, "TextSentence"));
    ASSERT_NE(pText, nullptr);
    // With a single line the growth checked below would not show that wrapped lines are counted.
    EXPECT_GT(pText->getLines().size(), 1u) << "the sample letter wraps";
    const float fText = pText->getContentSize().height;
    // The block grows by the full text height and the title moves up by the same amount, so the
    // block's height minus the title's position stays what the layout gave.
    EXPECT_FLOAT_EQ(pSentence->getContentSize().height, fBareHeight + fText);
    EXPECT_FLOAT_EQ(UIHelper::seekNodeByName(pSentence, "TextTitle")->getPositionY(), fBareTitleY + fText);
    EXPECT_EQ(textOf(pSentence, "TextTitle"), "The furnace");
    EXPECT_EQ(textOf(pLetter, "TextSignature"), "The smith");

    // A letter already read is opened without telling the mailbox again.
    logs().clear();
    ASSERT_NE(LayerMailComment::createWithId(3), nullptr);
    ASSERT_NE(LayerMailComment::createWithId(104), nullptr) << "a table row that is not stored opens too";
    // Letter 3 is already read and logs nothing. Letter 104 is not among the stored notices, so
    // telling the mailbox about it ends in one check line.
    EXPECT_EQ(logs().count("CHECK("), 1u) << "only the unstored letter asks the mailbox, which has no row for it";
}

// The road against the default script: the main frame's mail button, the server's gifts, taking
// them.
class MailRoadTest : public LoginWorld {};

TEST_F(MailRoadTest, TakingTheServersGiftsFillsTheMoneyAndTheBag) {
    SceneMain* pMain = logInToMainScene("mia");
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(showMainView(pMain, "LayoutHome"), nullptr);
    engine::Node* pButton = UIHelper::seekNodeByName(pMain->getChildByName("LayerMain"), "ImageViewMail");
    ASSERT_NE(pButton, nullptr);
    tap(pButton);
    advance(1000);
    auto* pMailbox = dynamic_cast<LayerMail*>(pMain->getChildByName("LayerMail"));
    ASSERT_NE(pMailbox, nullptr);
    // "Welcome" is a gift here, not the notice of that title. It has the lower id of the two, so
    // its second place shows that the deletion time decides before the id.
    ASSERT_EQ(titles(pMailbox), (std::vector<std::string>{"A potion", "Welcome"})) << "deleted sooner first";

    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const int64_t i64Gold = pMoney->getMoney(501);
    const int nPotions = ItemMgr::getInstance()->getItemAmountByType(10001);
    tap(UIHelper::seekNodeByName(rowTitled(pMailbox, "Welcome"), "ImageViewLook"));
    // The tap only starts the request, so the test runs on until the gift counts as taken. The
    // gold must have arrived by then, as it is compared at once.
    ASSERT_TRUE(runUntil([&] { return GiftMgr::getInstance()->isGet(0x100000001LL); }));
    EXPECT_EQ(pMoney->getMoney(501), i64Gold + 5000);
    tap(UIHelper::seekNodeByName(rowTitled(pMailbox, "A potion"), "ImageViewLook"));
    ASSERT_TRUE(runUntil([&] { return GiftMgr::getInstance()->isGet(0x100000002LL); }));
    EXPECT_EQ(ItemMgr::getInstance()->getItemAmountByType(10001), nPotions + 1);
    // Each gift goes to the end as it is taken, so the order is now the order of taking, although
    // "A potion" is deleted sooner.
    EXPECT_EQ(titles(pMailbox), (std::vector<std::string>{"Welcome", "A potion"}));
    EXPECT_EQ(sent(5007, 3).size(), 2u);

    // Taken: asking again is refused here and sends nothing.
    tap(UIHelper::seekNodeByName(rowTitled(pMailbox, "Welcome"), "ImageViewLook"));
    stepFrames(2);
    // The count must stay at two, one request for each gift; a third would mean that the tap on a
    // taken gift reached the server.
    EXPECT_EQ(sent(5007, 3).size(), 2u);
    EXPECT_TRUE(greyed(rowTitled(pMailbox, "Welcome")));
}

}  // namespace
