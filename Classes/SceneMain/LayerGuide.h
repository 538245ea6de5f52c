#pragma once
#include <cstdint>
#include <string>

#include "scene/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Touch;
}  // namespace engine

// The overlay of one tutorial step: the screen darkened except a hole over the target, a hand
// pointing at it, a one-line hint and, when the step has one, a talker whose words are typed
// out. It swallows every touch until the step ends; a tap first completes the typed text, then
// ends the step. Node name "LayerGuide", tag = guide id. Only the guide manager adds and
// removes it.
class LayerGuide : public engine::Layer {
public:
    static LayerGuide* create(unsigned int idGuide);
    ~LayerGuide() override;

    virtual bool initWithGuide(unsigned int idGuide);
    unsigned int getGuideId() const { return m_idGuide; }
    bool isEnded() const { return m_bEnded; }
    // The talker's whole text, the player's name put in; "" without a talker.
    const std::string& getSayText() const { return m_strSayText; }

    void update(float dt) override;
    virtual bool onTouchBegan(engine::Touch* pTouch, engine::Event* pEvent);
    virtual void onTouchEnded(engine::Touch* pTouch, engine::Event* pEvent);

protected:
    LayerGuide() = default;

    void loadBG();
    void loadHand();
    void loadSimpleText();
    void loadTalk();
    // A tap: completes the typed text, or ends the step.
    void endThisGuide();
    void stopSound();

private:
    unsigned int m_idGuide = 0;
    bool m_bEnded = false;
    int64_t m_i64CreateTime = 0;
    engine::Node* m_pCsbWidget = nullptr;  // child of this layer
    engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
    std::string m_strSayText;
    unsigned int m_idSound = 0;
};
