// The desktop window's sizing and its input: mouse to finger 0, Escape and Backspace to back,
// typing into the focused field.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "render/SdlWindow.h"
#include "scene/Scene.h"
#include "ui/TextField.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// The fit scales 1080 x 1920 by the smaller of three factors: usable width / 1080, usable height /
// 1920 and one half. For 640 x 480 the height gives 480 / 1920 = 0.25, so 270 x 480. For 300 x
// 2000 the width gives 300 / 1080, and 533.3 is cut to 533. An empty screen size would give factor
// 0, so it counts as unknown and takes the half-size window.
TEST(SdlWindowSize, DesignAreaFitsTheScreenAtMostAtHalfSize) {
    struct Case {
        Size usable;
        Size expected;
    };
    const Case cases[] = {
        {Size(1920, 1080), Size(540, 960)}, {Size(3840, 2160), Size(540, 960)},  // never above half the design size
        {Size(640, 480), Size(270, 480)},                                        // the screen's height decides
        {Size(300, 2000), Size(300, 533)},                                       // here its width
        {Size(0, 0), Size(540, 960)},                                            // unknown screen
    };
    for (const Case& c : cases) {
        Size s = SdlWindow::fitToScreen(Size(1080, 1920), c.usable);
        EXPECT_EQ(s, c.expected) << c.usable.width << " x " << c.usable.height << " gave " << s.width << " x "
                                 << s.height;
    }
}

// Feeds hand-made SDL events straight into SdlInput and logs what comes out of the dispatcher as
// strings in seen, so a test can compare a whole sequence, order included, in one expectation.
class SdlInputTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        view = Director::getInstance()->getOpenGLView();
        // Design area and frame differ by a factor of 2 on both axes, and y turns over because SDL
        // counts it from the top. A window point (x, y) therefore arrives as (2x, 1920 - 2y),
        // which every expected position below relies on.
        view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
        view->setFrameSize(540, 960);
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        auto* touches = EventListenerTouchOneByOne::create();
        // Builds one callback per phase. The inner lambda keeps only the pointer to phase, which
        // stays valid because the callers pass string literals.
        auto record = [this](const char* phase) {
            return [this, phase](Touch* t, Event*) {
                seen.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                               std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                               std::to_string(static_cast<int>(t->getLocation().y)));
            };
        };
        // This callback has to return a bool, unlike the other three, so it wraps record. It
        // captures a copy since the local record is gone once SetUp returns.
        touches->onTouchBegan = [record](Touch* t, Event* e) {
            record("began")(t, e);
            return true;
        };
        touches->onTouchMoved = record("moved");
        touches->onTouchEnded = record("ended");
        touches->onTouchCancelled = record("cancelled");
        d->addEventListenerWithFixedPriority(touches, -1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, Event*) {
            seen.push_back("key down " + std::to_string(static_cast<int>(k)));
        };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
            seen.push_back("key up " + std::to_string(static_cast<int>(k)));
        };
        d->addEventListenerWithFixedPriority(keys, -1);
    }

    // Passes on handle's result, which turns false when the window is to close; tests about
    // touches and keys ignore it.
    bool send(const SDL_Event& e) { return input.handle(e, *view, Director::getInstance()->getEventDispatcher()); }
    // SDL_Event is a union, so the member to fill depends on the type: motion has no single
    // button, and the argument is ignored for it.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    GLView* view = nullptr;
    SdlInput input;
    std::vector<std::string> seen;
};

// The log holds key codes as numbers, so the expected strings are built from the enum value
// instead of a literal.
const std::string kBack = std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));

TEST_F(SdlInputTest, MouseDragBecomesOneFingerInDesignCoordinates) {
    send(mouse(SDL_MOUSEMOTION, 10, 10));                          // hovering: no finger
    send(mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT));  // other buttons: nothing
    send(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    send(mouse(SDL_MOUSEMOTION, 0, 0));
    send(mouse(SDL_MOUSEBUTTONUP, 540, 960));
    send(mouse(SDL_MOUSEBUTTONUP, 540, 960));  // a second release has no finger to lift
    // The press at 270,480 gives 2 * 270 = 540 and 1920 - 2 * 480 = 960. The window's top left
    // corner becomes 0,1920 and its bottom right corner 1080,0.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 540,960", "moved 0 0,1920", "ended 0 1080,0"}));
    EXPECT_FALSE(input.isPressed());
}

TEST_F(SdlInputTest, LosingFocusWhilePressedCancelsTheFinger) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(mouse(SDL_MOUSEMOTION, 0, 0));
    // The cancel carries the last known position, 100,200 turned into 200,1520. The motion sent
    // afterwards leaves no entry because the finger is already gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 200,1520", "cancelled 0 200,1520"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKey) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // held: repeats are not new presses
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    // An ordinary letter must leave no trace in the log, neither as a key of its own nor as back.
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(seen, (std::vector<std::string>{"key down " + kBack, "key up " + kBack, "key down " + kBack}));
}

TEST_F(SdlInputTest, AFocusedFieldTakesTypingBackspaceReturnAndPaste) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the clipboard needs it
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    ui::TextField* field = ui::TextField::create();
    scene->addChild(field);
    field->attachWithIME();
    ASSERT_EQ(Director::getInstance()->getEventDispatcher()->getTextFocus(), field);

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Two ASCII letters and one character of three UTF-8 bytes. Two deletions must leave "a": the
    // first takes all three bytes at once, the second takes the "b". Deleting by byte would leave
    // a broken sequence.
    snprintf(typed.text.text, sizeof(typed.text.text), "%s", "ab\xe4\xbd\xa0");
    send(typed);
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));  // held: each repeat deletes one more
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "a");
    // The paste is added after "a": the tab is dropped and reading stops at the line break, so
    // "bcd" goes in.
    SDL_SetClipboardText("bc\td\nsecond line");
    SDL_Event paste = key(SDL_KEYDOWN, SDLK_v);
    paste.key.keysym.mod = KMOD_LCTRL;
    send(paste);
    send(key(SDL_KEYDOWN, SDLK_v));  // without Ctrl: nothing (the text comes as text input)
    EXPECT_EQ(field->getString(), "abcd") << "the first line, without control characters";
    EXPECT_TRUE(seen.empty()) << "Backspace did not reach the back key";

    send(key(SDL_KEYDOWN, SDLK_ESCAPE));  // Escape stays the back key
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_EQ(seen, (std::vector<std::string>{"key down " + kBack, "key up " + kBack}));
    // The keypad's Enter counts as Return. Once the field is detached, the next Backspace is the
    // back key again and the text stays as it was.
    send(key(SDL_KEYDOWN, SDLK_KP_ENTER));
    EXPECT_FALSE(field->isAttached()) << "Return lets the field go";
    seen.clear();
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(seen, (std::vector<std::string>{"key down " + kBack}));
    EXPECT_EQ(field->getString(), "abcd");

    // A field that leaves the scene gives the focus back.
    field->attachWithIME();
    field->removeFromParent();
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getTextFocus(), nullptr);
    // SDL counts initialisations per subsystem, so this pairs with the one at the top of the test.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputTest, ClosingTheWindowEndsTheLoop) {
    // Gaining focus keeps the loop going, while closing the window and the general quit event each
    // end it.
    EXPECT_TRUE(send(window(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(send(window(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(send(quit));
}

}  // namespace
