/*
 * Checks text sizes, line breaking and typed input with fixed metrics in place of real fonts: an
 * ASCII character is half the font size wide and a wide one the full size. The metrics tests
 * compare boxes and line counts, and the rich text test adds the place of each run. The input
 * tests tap a field or box to make it the current input target, then send text to that target as a
 * keyboard would, and compare the stored string, the shown string and the order of events.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiWorld;

namespace {

// --- Text metrics ---------------------------------------------------------------------------

struct MetricsCase {
    const char* text;
    float fontSize;
    float wrapWidth;  // 0 = no text area
    Size size;
    size_t lines;
};

// Joining the fixture with the parameter interface gives each row of the table a fresh world and
// its own test result.
class TextMetricsTest : public UiWorld, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(TextMetricsTest, ContentSizeFollowsTheMetrics) {
    const MetricsCase& c = GetParam();
    Text* t = Text::create(c.text, "", c.fontSize);
    // The area's height of 0 leaves the height to the text. Rows with a wrap width of 0 skip the
    // call, so their box follows the longest line.
    if (c.wrapWidth > 0) t->setTextAreaSize(Size(c.wrapWidth, 0));
    EXPECT_EQ(t->getContentSize(), c.size) << c.text;
    EXPECT_EQ(t->getLines().size(), c.lines) << c.text;
}

// Worked rows: in "aaa bbb ccc" a character is 10 wide, so two words need 70 and do not fit in 60,
// which gives three lines. Four wide characters are 20 each, so two fit in 50 and the rest go to a
// second line. Empty text still counts as one line.
const MetricsCase kMetrics[] = {
    {"Hello", 20, 0, {50, 20}, 1},                    // ASCII: half the font size each
    {"\xe4\xbd\xa0\xe5\xa5\xbd", 20, 0, {40, 20}, 1},  // two wide characters: the full size each
    {"ab\ncdef", 20, 0, {40, 40}, 2},                 // longest line, two lines high
    {"aaa bbb ccc", 20, 60, {60, 60}, 3},             // wraps at the spaces; width is the area's
    {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", 20, 50, {50, 40}, 2},  // between wide characters
    {"", 20, 0, {0, 20}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextMetricsTest, ::testing::ValuesIn(kMetrics));

TEST_F(UiWorld, TextAreaFixesTheBoxAndIgnoringSizeGoesBackToTheText) {
    Text* t = Text::create("aaa bbb", "", 20);
    // Setting a size by hand fixes the box, so the longer string below changes what is inside it
    // but not the box.
    t->setContentSize(Size(200, 100));
    t->setString("aaa bbb ccc ddd eee");
    EXPECT_EQ(t->getContentSize(), Size(200, 100));
    EXPECT_EQ(t->getAutoRenderSize(), Size(200, 20));  // the text itself, wrapped at 200
    t->ignoreContentAdaptWithSize(true);
    // Without the fixed box the width is that of the text: 19 characters x 10 = 190 on one line.
    EXPECT_EQ(t->getContentSize(), Size(190, 20));
    EXPECT_EQ(t->getStringLength(), 19u);
    t->setFontSize(-3);  // refused
    EXPECT_FLOAT_EQ(t->getFontSize(), 20);
}

TEST_F(UiWorld, BitmapFontTextUsesTheSameMetrics) {
    TextBMFont* t = TextBMFont::create("12345", "fonts/num.fnt");
    EXPECT_EQ(t->getContentSize(), Size(60, 24));
    t->setString("1");
    EXPECT_EQ(t->getContentSize(), Size(12, 24));
}

// --- rich text ------------------------------------------------------------------------------

TEST_F(UiWorld, RichTextWrapsAcrossElementsAtTheWidth) {
    RichText* r = RichText::create();
    // The size has to be fixed first, or the width of 100 would not be the limit at which lines
    // wrap. The height of 0 does not limit the text: the box grows to 70.
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize(Size(100, 0));
    r->pushBackElement(RichElementText::create(1, Color3B::RED, 255, "aaaa ", "", 20));  // 50
    r->pushBackElement(RichElementText::create(2, Color3B::WHITE, 255, "bbbbbb", "", 20));  // 60: next line
    r->pushBackElement(RichElementNewLine::create(3, Color3B::WHITE, 255));
    r->pushBackElement(RichElementText::create(4, Color3B::WHITE, 255, "c", "", 30));
    EXPECT_EQ(r->getLineCount(), 3u);
    EXPECT_EQ(r->getContentSize(), Size(100, 20 + 20 + 30));
    const auto& runs = r->getRuns();
    // Four elements give three runs, because the line break starts a new line without making a run
    // of its own.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "bbbbbb");
    // Positions count from the bottom of the box: the last line is 30 high and fills 0 to 30, so
    // the second line starts at y 30. Its six characters are 60 wide.
    EXPECT_EQ(runs[1].rect, Rect(0, 30, 60, 20));
    EXPECT_EQ(runs[2].rect, Rect(0, 0, 15, 30));

    // Taking out "bbbbbb" leaves "aaaa ", the line break and "c", which make two lines.
    r->removeElement(1);
    EXPECT_EQ(r->getLineCount(), 2u);
    r->removeElement(9);  // refused
    EXPECT_EQ(r->getElements().size(), 3u);
}

// --- text field -----------------------------------------------------------------------------

class TextFieldTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        m_pField = TextField::create("name?", "", 20);
        m_pField->setPosition(300, 300);
        // The listener is in place before the field joins the scene, so the recorded list covers
        // everything a test does to it.
        m_pField->addEventListener([this](Ref*, TextField::EventType t) { m_events.push_back(t); });
        scene()->addChild(m_pField);
    }
    TextField* m_pField = nullptr;
    std::vector<TextField::EventType> m_events;
};

TEST_F(TextFieldTest, TapAttachesTypingIsCutAtTheMaximumInCharacters) {
    m_pField->setMaxLength(3);
    EXPECT_EQ(m_pField->getShownText(), "name?");
    EXPECT_EQ(m_pField->getContentSize(), Size(50, 20));  // the placeholder's size
    testing_support::tap(m_pField);
    ASSERT_TRUE(m_pField->isAttached());
    // Being attached and being the current target are two views of the same state; the typing
    // below goes to the target, so both must hold.
    ASSERT_EQ(TextInputTarget::getCurrent(), m_pField);

    // The limit counts characters, not bytes: this insert is four bytes long in UTF-8 but uses two
    // of the three places.
    TextInputTarget::getCurrent()->insertText("a\xe4\xbd\xa0");  // "a" and a wide character
    TextInputTarget::getCurrent()->insertText("\xe5\xa5\xbd\xe5\xa5\xbd");  // only one fits
    EXPECT_EQ(m_pField->getString(), "a\xe4\xbd\xa0\xe5\xa5\xbd");
    EXPECT_EQ(m_pField->getStringLength(), 3u);
    TextInputTarget::getCurrent()->insertText("z");  // full: nothing happens
    TextInputTarget::getCurrent()->deleteBackward();  // removes the whole last character
    EXPECT_EQ(m_pField->getString(), "a\xe4\xbd\xa0");
    TextInputTarget::getCurrent()->insertText("\n");  // return lets the keyboard go
    EXPECT_FALSE(m_pField->isAttached());
    using E = TextField::EventType;
    // The refused "z" leaves no event, and the return shows up as a detach and not as inserted
    // text, so there are two INSERT_TEXT entries for four inserts.
    EXPECT_EQ(m_events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                        E::DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, SetStringIsCutAndPasswordShowsOneMarkPerCharacter) {
    m_pField->setMaxLength(4);
    // The literal is split in two because a hex escape takes in every hex digit after it, so
    // "abcdef" would become part of the last byte. With a limit of 4, the two wide characters and
    // "ab" remain.
    m_pField->setString("\xe4\xbd\xa0\xe5\xa5\xbd" "abcdef");
    EXPECT_EQ(m_pField->getString(), "\xe4\xbd\xa0\xe5\xa5\xbd" "ab");
    m_pField->setPasswordEnabled(true);
    // The stored string has 8 bytes but 4 characters, so four marks are shown.
    EXPECT_EQ(m_pField->getShownText(), "****");
    EXPECT_TRUE(m_events.empty());  // set from code: no events
}

TEST_F(TextFieldTest, AnotherFieldTakesTheKeyboard) {
    TextField* other = TextField::create("", "", 20);
    scene()->addChild(other);
    m_pField->attachWithIME();
    // There is one current target at a time, so attaching the second field detaches the first,
    // which reports it as its last event.
    other->attachWithIME();
    EXPECT_EQ(TextInputTarget::getCurrent(), other);
    EXPECT_EQ(m_events.back(), TextField::EventType::DETACH_WITH_IME);
    other->removeFromParent();  // leaving the scene lets it go
    EXPECT_EQ(TextInputTarget::getCurrent(), nullptr);
}

// --- edit box -------------------------------------------------------------------------------

class RecordingDelegate : public EditBoxDelegate {
public:
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    // The text is read from the box at the time of the call, so the record shows what the box held
    // when return was pressed.
    void editBoxReturn(EditBox* box) override { calls.push_back("return:" + box->getText()); }
};

TEST_F(UiWorld, EditBoxTellsItsDelegateAndKeepsTheLimit) {
    RecordingDelegate delegate;
    EditBox* box = EditBox::create(Size(300, 60), "ui/edit_bg.png");
    ASSERT_NE(box, nullptr);
    box->setPosition(500, 500);
    box->setDelegate(&delegate);
    box->setMaxLength(4);
    box->setPlaceHolder("code");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    scene()->addChild(box);
    EXPECT_EQ(box->getContentSize(), Size(300, 60));
    // The placeholder is shown as it is, even with the password flag set; marks stand in for
    // entered text only.
    EXPECT_EQ(box->getShownText(), "code");

    box->setText("123456");  // direct: cut, no delegate call
    EXPECT_EQ(box->getText(), "1234");
    EXPECT_TRUE(delegate.calls.empty());
    // Emptied again because the box is full at 4 characters and would accept none of the typing
    // below.
    box->setText("");

    testing_support::tap(box);
    ASSERT_TRUE(box->isEditing());
    TextInputTarget::getCurrent()->insertText("12");
    // Two of the three digits still fit, so "5" is dropped, and the line end in the same insert
    // finishes the editing.
    TextInputTarget::getCurrent()->insertText("345\n");
    EXPECT_EQ(box->getShownText(), "****");
    EXPECT_FALSE(box->isEditing());
    // One insert can cause several calls: the second one reports the cut text, then the return,
    // then the end, in that order.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"begin", "changed:12", "changed:1234", "return:1234", "end"}));
}

}  // namespace
