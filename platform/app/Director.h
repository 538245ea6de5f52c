#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"

namespace engine {

class ActionManager;
class DisplayList;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// The view: frame size of the screen and the design resolution stretched onto it.
class GLView {
public:
    static GLView* create(const std::string& name);
    const std::string& getViewName() const { return m_strName; }
    void setFrameSize(float width, float height) { m_frameSize = Size(width, height); }
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // Maps a point of the frame (y down, as windows report it) to design coordinates (y up).
    Vec2 frameToDesign(float frameX, float frameY) const;

private:
    std::string m_strName;
    Size m_frameSize{1080, 1920};
    Size m_designSize{1080, 1920};
    ResolutionPolicy m_policy = ResolutionPolicy::EXACT_FIT;
};

// Scene stack and the frame loop.
class Director {
public:
    static Director* getInstance();
    // The director if one exists, without creating it.
    static Director* peekInstance();
    // Ends every scene, drops the view and the services; the next getInstance() starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() const { return m_pScheduler; }
    ActionManager* getActionManager() const { return m_pActionManager; }
    EventDispatcher* getEventDispatcher() const { return m_pEventDispatcher; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_pGLView; }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds) { m_dAnimationInterval = seconds; }
    double getAnimationInterval() const { return m_dAnimationInterval; }

    // Scene switches take effect after the scheduler step of the current frame, in the order asked.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_pRunningScene; }
    size_t getSceneCount() const { return m_sceneStack.size(); }

    // One frame: main-thread tasks, scheduler (timers, updates, actions), scene switch, draw,
    // autorelease pool. Does nothing but the main-thread tasks while paused.
    void mainLoop(float dt);
    // Background: stops timers and drawing. Foreground: starts them again.
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return m_bAnimationStopped; }
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    // Asks the loop to end; the desktop loop reads it.
    void end();
    bool isEnding() const { return m_bEnding; }

    // A new renderer draws its first frame whole.
    void setRenderer(Renderer* renderer);
    // The next frame is drawn whole (say, the window showed something else meanwhile).
    void redrawWhole();
    Renderer* getRenderer() const { return m_pRenderer; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Frames handed to the renderer: a frame in which nothing on the screen changed is not.
    unsigned int getDrawnFrames() const { return m_uDrawnFrames; }
    // Screen area redrawn so far, in design units squared (a whole frame counts the screen).
    double getRedrawnArea() const { return m_dRedrawnArea; }

private:
    Director();
    ~Director();
    void applySceneSwitches();
    void endAllScenes();
    // Draws what changed since the last drawn frame (all of it for a new renderer or scene).
    void drawScene();

    enum class SwitchKind { Run, Push, Pop, PopToRoot, Replace };
    struct Switch {
        SwitchKind kind;
        Scene* scene;
    };

    Scheduler* m_pScheduler = nullptr;
    ActionManager* m_pActionManager = nullptr;
    EventDispatcher* m_pEventDispatcher = nullptr;
    GLView* m_pGLView = nullptr;
    Renderer* m_pRenderer = nullptr;
    Scene* m_pRunningScene = nullptr;
    std::vector<Scene*> m_sceneStack;
    std::vector<Switch> m_switches;
    double m_dAnimationInterval = 1.0 / 60;
    bool m_bPaused = false;
    bool m_bAnimationStopped = false;
    bool m_bEnding = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uDrawnFrames = 0;
    double m_dRedrawnArea = 0;
    // What the last drawn frame showed, and the list the next visit records into.
    std::unique_ptr<DisplayList> m_pShown;
    std::unique_ptr<DisplayList> m_pNext;
    bool m_bDrawWhole = true;
};

}  // namespace engine
