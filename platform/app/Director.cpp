/*
 * Runs the frame loop over a stack of scenes and owns the services around it: scheduler, actions,
 * events and view. Scene requests only join a queue; mainLoop() applies them between the scheduler
 * step and drawing, so they show in the same frame. Drawing records the running scene into one
 * display list, compares it with the list of the last drawn frame and sends the renderer the
 * changed areas, or everything when a whole redraw is due or the renderer keeps no frame. The
 * renderer is borrowed, while scenes are held by retained references.
 */
#include "app/Director.h"

#include "actions/Action.h"
#include "app/ActionManager.h"
#include "app/Scheduler.h"
#include "base/FrameDirty.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "input/EventDispatcher.h"
#include "render/DisplayList.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"

namespace engine {
namespace {
Director* g_director = nullptr;
}  // namespace

GLView* GLView::create(const std::string& name) {
    GLView* v = new GLView();
    v->m_strName = name;
    return v;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        ENGINE_CHECK_LOG("CHECK", width > 0 && height > 0);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
}

// Scales each axis, then flips y. With a frame of 1080 x 1920 and a design size of 540 x 960, the
// point (100, 200) gives (50, 960 - 100) = (50, 860). A frame side of zero uses scale 1, which
// avoids a division by zero.
Vec2 GLView::frameToDesign(float frameX, float frameY) const {
    // Exact fit: each axis is stretched on its own.
    float sx = m_frameSize.width > 0 ? m_designSize.width / m_frameSize.width : 1;
    float sy = m_frameSize.height > 0 ? m_designSize.height / m_frameSize.height : 1;
    return Vec2(frameX * sx, m_designSize.height - frameY * sy);
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance() {
    if (!g_director) return;
    g_director->endAllScenes();
    AutoreleasePool::getInstance()->clear();
    Director* d = g_director;
    delete d;
    // Cleared only after the delete, because code run by the destructor may call getInstance(),
    // which would otherwise build a second director.
    g_director = nullptr;
}

Director::Director()
    : m_pScheduler(new Scheduler()),
      m_pActionManager(new ActionManager()),
      m_pEventDispatcher(new EventDispatcher()),
      m_pShown(new DisplayList()),
      m_pNext(new DisplayList()) {
    markFrameDirty();
    // Actions step before every other per-frame update.
    m_pScheduler->scheduleUpdate(m_pActionManager, std::numeric_limits<int>::min(), false,
                                 [this](float dt) { m_pActionManager->update(dt); });
}

Director::~Director() {
    // Nodes that die while the services go away still reach this director to unhook themselves.
    m_pActionManager->removeAllActions();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    m_pEventDispatcher->removeAllEventListeners();
    delete m_pActionManager;
    delete m_pEventDispatcher;
    m_pEventDispatcher = nullptr;  // text fields that go later find no focus to give back
    delete m_pScheduler;
    delete m_pGLView;
}

void Director::setRenderer(Renderer* renderer) {
    if (renderer == m_pRenderer) return;
    m_pRenderer = renderer;
    redrawWhole();
}

void Director::setOpenGLView(GLView* view) {
    // The director owns the view. Setting the same one again must return here, or the delete below
    // would free the view that stays in use.
    if (view == m_pGLView) return;
    delete m_pGLView;
    m_pGLView = view;
}

Size Director::getWinSize() const { return m_pGLView ? m_pGLView->getDesignResolutionSize() : Size(1080, 1920); }
Size Director::getVisibleSize() const { return getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_CHECK_LOG("CHECK", scene);
        return;
    }
    // Keeps the scene alive while it waits in the queue. The reference moves on to the stack and
    // is released when the scene leaves it, or by endAllScenes() if the switch never ran.
    scene->retain();
    m_switches.push_back({SwitchKind::Run, scene});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        ENGINE_CHECK_LOG("CHECK", scene);
        return;
    }
    scene->retain();
    m_switches.push_back({SwitchKind::Push, scene});
}

void Director::popScene() { m_switches.push_back({SwitchKind::Pop, nullptr}); }

void Director::popToRootScene() { m_switches.push_back({SwitchKind::PopToRoot, nullptr}); }

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_CHECK_LOG("CHECK", scene);
        return;
    }
    scene->retain();
    m_switches.push_back({SwitchKind::Replace, scene});
}

namespace {
// Without cleanup the scene is only left, not finished: a push covers the top scene this way, and
// a later pop enters it again.
void exitScene(Scene* s, bool cleanup) {
    if (s->isRunning()) {
        s->onExitTransitionDidStart();
        s->onExit();
    }
    if (cleanup) s->cleanup();
}
void enterScene(Scene* s) {
    s->onEnter();
    s->onEnterTransitionDidFinish();
}
}  // namespace

void Director::applySceneSwitches() {
    if (!m_switches.empty()) {
        // Another scene shows: drawn whole.
        m_bDrawWhole = true;
        markFrameDirty();
    }
    while (!m_switches.empty()) {
        // The entry leaves the queue before it is handled, so switches asked for by the scene
        // hooks below line up behind the rest and still run in this call.
        Switch sw = m_switches.front();
        m_switches.erase(m_switches.begin());
        switch (sw.kind) {
            case SwitchKind::Run:
                if (!m_sceneStack.empty()) {
                    // A second run acts as a replace.
                    m_switches.insert(m_switches.begin(), {SwitchKind::Replace, sw.scene});
                    continue;
                }
                m_sceneStack.push_back(sw.scene);  // keeps the reference taken in runWithScene
                enterScene(sw.scene);
                break;
            case SwitchKind::Push:
                if (!m_sceneStack.empty()) exitScene(m_sceneStack.back(), false);
                m_sceneStack.push_back(sw.scene);
                enterScene(sw.scene);
                break;
            case SwitchKind::Replace:
                if (!m_sceneStack.empty()) {
                    Scene* old = m_sceneStack.back();
                    m_sceneStack.pop_back();
                    exitScene(old, true);
                    old->release();
                }
                m_sceneStack.push_back(sw.scene);
                enterScene(sw.scene);
                break;
            case SwitchKind::Pop:
            case SwitchKind::PopToRoot: {
                if (m_sceneStack.empty()) break;
                if (m_sceneStack.size() == 1) {
                    // A pop to the root with one scene left has nothing to do, and a plain pop
                    // leaves that scene on the stack: end() just sets a flag for the loop to read.
                    if (sw.kind == SwitchKind::Pop) {
                        // Popping the last scene ends the program.
                        end();
                    }
                    break;
                }
                // With four scenes, Pop keeps 3 and drops one, while PopToRoot keeps 1 and drops
                // three. Only the scene left on top is entered.
                size_t keep = sw.kind == SwitchKind::Pop ? m_sceneStack.size() - 1 : 1;
                while (m_sceneStack.size() > keep) {
                    Scene* old = m_sceneStack.back();
                    m_sceneStack.pop_back();
                    exitScene(old, true);
                    old->release();
                }
                enterScene(m_sceneStack.back());
                break;
            }
        }
        m_pRunningScene = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
    }
    m_pRunningScene = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
}

// Queued scenes never reached the stack, so their references are given back separately. The stack
// is then unwound from the top, with m_pRunningScene already naming the scene below while each
// exit hook runs.
void Director::endAllScenes() {
    for (Switch& sw : m_switches)
        if (sw.scene) sw.scene->release();
    m_switches.clear();
    while (!m_sceneStack.empty()) {
        Scene* s = m_sceneStack.back();
        m_sceneStack.pop_back();
        m_pRunningScene = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
        exitScene(s, true);
        s->release();
    }
    m_pRunningScene = nullptr;
}

void Director::mainLoop(float dt) {
    m_pScheduler->drainMainThreadTasks();
    if (!m_bPaused && !m_bAnimationStopped) {
        m_pScheduler->update(dt);
        // Follows the scheduler step so that no scene is torn down by a switch while one of its
        // own timers or updates is still running.
        applySceneSwitches();
        drawScene();
        ++m_uTotalFrames;
    }
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    if (!m_pRenderer || !m_pRunningScene) return;
    // Nothing that shows has changed: the screen stays as it is.
    if (!takeFrameDirty()) return;
    const Size win = getWinSize();
    const Rect screen(0, 0, win.width, win.height);
    m_pNext->begin(screen, m_pRenderer);
    m_pRunningScene->visit(m_pNext.get(), AffineTransform::IDENTITY);
    m_pNext->end();

    if (m_bDrawWhole || !m_pRenderer->keepsFrame()) {
        // A back end that keeps nothing draws all of a frame in which anything changed.
        if (!m_bDrawWhole && m_pNext->changedSince(*m_pShown).empty()) return;
        m_pRenderer->beginFrame();
        m_pNext->replay(m_pRenderer);
        m_pRenderer->endFrame();
        m_dRedrawnArea += static_cast<double>(win.width) * win.height;
    } else {
        const std::vector<Rect> areas = m_pNext->changedSince(*m_pShown);
        // Returns without the swap, so m_pShown goes on describing what is on the screen and the
        // next visit records into m_pNext again.
        if (areas.empty()) return;
        m_pRenderer->beginPartialFrame();
        for (const Rect& area : areas) {
            m_pRenderer->beginArea(area);
            m_pNext->replay(m_pRenderer, area);
            m_pRenderer->endArea();
            m_dRedrawnArea += static_cast<double>(area.size.width) * area.size.height;
        }
        m_pRenderer->endFrame();
    }
    m_bDrawWhole = false;
    // The list just drawn becomes the base for the next comparison, and the old one is reused for
    // recording; only pointers change hands.
    std::swap(m_pShown, m_pNext);
    ++m_uDrawnFrames;
}

void Director::redrawWhole() {
    m_bDrawWhole = true;
    markFrameDirty();
}

void Director::stopAnimation() { m_bAnimationStopped = true; }
void Director::startAnimation() {
    m_bAnimationStopped = false;
    redrawWhole();
}
void Director::pause() { m_bPaused = true; }
void Director::resume() {
    m_bPaused = false;
    redrawWhole();
}
void Director::end() { m_bEnding = true; }

}  // namespace engine
