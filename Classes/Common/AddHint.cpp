#include "Common/AddHint.h"

#include "app/Director.h"
#include "scene/Label.h"
#include "scene/Scene.h"

using namespace engine;

void AddHint(const std::string& text, Scene* scene, bool) {
    if (!scene) scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    Label* label = Label::createWithSystemFont(text, "", 40);
    label->setName("LayerHint");
    label->setPosition(540, 960);
    scene->addChild(label, 1000);
}
