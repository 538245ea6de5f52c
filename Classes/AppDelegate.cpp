#include "AppDelegate.h"

#include "app/Director.h"
#include "scene/Scene.h"

using namespace engine;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Corvelline"));
    director->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

Application* engine::createApplication() { return new AppDelegate(); }
