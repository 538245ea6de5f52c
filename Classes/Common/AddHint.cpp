/*
 * Shows floating messages and keeps equal ones from piling up. AddHint() searches the scene's
 * direct children for a hint with the same text and rewinds it; failing that, it creates a
 * LayerHint, places it below the hints it counted and notes that place. Either way the layer then
 * runs a new action ending in RemoveSelf, so a hint goes away without anyone closing it.
 */
#include "Common/AddHint.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
// Opacity cascades through the whole tree, so a fade of the layer reaches every part of it.
void cascadeOpacity(Node* pNode) {
    pNode->setCascadeOpacityEnabled(true);
    for (Node* pChild : pNode->getChildren()) cascadeOpacity(pChild);
}

// The short form runs two sequences side by side: the fade starts at 0.5 s and ends at 1.3 s, when
// the layer removes itself, while the layer rises by 90 between 0.33 s and 0.83 s. The long form
// stays in place and goes after 60.8 s.
Action* createShowAction(bool bLongShow) {
    if (bLongShow) return Sequence::create(DelayTime::create(60.0f), FadeOut::create(0.8f), RemoveSelf::create());
    return Spawn::create(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.8f), RemoveSelf::create()),
                         Sequence::create(DelayTime::create(0.33f), MoveBy::create(0.5f, Vec2(0, 90))));
}
}  // namespace

LayerHint* LayerHint::create(const std::string& strHint, const Color4B& color) {
    LayerHint* pLayer = new LayerHint();
    if (!pLayer->init(strHint, color)) {
        pLayer->release();
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool LayerHint::init(const std::string& strHint, const Color4B&) {
    CHECKF(strHint.size() > 0);
    CHECKF(Layer::init());
    setName("LayerHint");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerHint.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    cascadeOpacity(m_pCsbWidget);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextHint", strHint));
    m_strHint = strHint;
    return true;
}

void AddHint(const std::string& text, Scene* scene, bool bLongShow) {
    if (!scene) scene = Director::getInstance()->getRunningScene();

    LayerHint* layer = nullptr;
    int nCount = 0;
    if (scene) {
        for (Node* pChild : scene->getChildren()) {
            auto* pHint = dynamic_cast<LayerHint*>(pChild);
            if (!pHint) continue;
            if (pHint->getHintText() == text) {
                // The old action has to stop, or its RemoveSelf would take the layer away early.
                // Opacity and position are put back because the hint may be half faded and already
                // risen, and MoveBy starts from wherever the layer stands.
                pHint->stopAllActions();
                pHint->setOpacity(255);
                pHint->setPosition(pHint->getStartPos());
                layer = pHint;
                break;
            }
            ++nCount;
        }
    }
    if (!layer) {
        layer = scene ? LayerHint::create(text, Color4B::WHITE) : nullptr;
        CHECK(scene && layer);
        // With two other hints on the scene the new one starts 2 * 96 = 192 lower.
        layer->setPositionY(layer->getPositionY() - static_cast<float>(nCount) * LayerHint::kStackStep);
        layer->setStartPos(layer->getPosition());
        scene->addChild(layer, LayerHint::kZOrder);
    }
    layer->runAction(createShowAction(bLongShow));
}

void AddConfigTextHint(int nTextId) { AddHint(ConstTableMgr::getInstance()->GetConfigText(nTextId), nullptr, false); }
