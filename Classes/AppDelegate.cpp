/*
 * Starts the client and passes the platform's background and foreground events on to the director
 * and the sound. Launch keeps a fixed order: view and frame rate, deployment settings, the
 * services behind Root, the login scene, and last the asynchronous start-up. A step that fails
 * ends the launch with false, so the later steps can count on the earlier ones.
 */
#include "AppDelegate.h"

#include "Audio/Audio.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/Check.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "app/Director.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"

using namespace engine;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() { Root::getInstance()->release(); }

// Red, green, blue and alpha 8 bits, depth 24, stencil 8: the drawing back end always has them.
void AppDelegate::initGLContextAttrs() {}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Corvelline"));
    director->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 30);

    // Keys, passwords and service addresses of this deployment, before any service starts.
    DeploySettings* pSettings = DeploySettings::getInstance();
    if (!pSettings->isLoaded() && !pSettings->load(FileUtils::getInstance()->fullPathForFilename("deploy.json"))) {
        LOG_MSG("deployment settings: %s", pSettings->getLastError().c_str());
        return false;
    }

    CHECKF(Root::getInstance()->init());

    SceneLogin* pScene = SceneLogin::create();
    CHECKF(pScene);
    director->runWithScene(pScene);
    // The start-up work ends in finishInit(), which looks up the login scene and its layers, so
    // that scene has to be created before this call.
    ConfigNetworkMgr::getInstance()->startAsyncInit();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    Audio::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    Audio::getInstance()->resume();
}

Application* engine::createApplication() { return new AppDelegate(); }
