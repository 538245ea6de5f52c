#pragma once
#include <string>

#include "base/Types.h"
#include "scene/Scene.h"

// A floating one-line message: the layout "LayerHint.csb" with its text "TextHint". Always
// shown through AddHint. The layout decides the colour; opacity cascades from the layer down
// to the text, so the fade reaches it.
class LayerHint : public engine::Layer {
public:
    // Null for an empty text or a layout that cannot be loaded.
    static LayerHint* create(const std::string& strHint, const engine::Color4B& color);

    using engine::Layer::init;
    virtual bool init(const std::string& strHint, const engine::Color4B& color);
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }
    virtual const std::string& getHintText() const { return m_strHint; }
    virtual const engine::Vec2& getStartPos() const { return m_startPos; }
    virtual void setStartPos(const engine::Vec2& pos) { m_startPos = pos; }

    // Each hint already on the scene moves a new one down by this much.
    static constexpr float kStackStep = 96;
    static constexpr int kZOrder = 9999;

protected:
    LayerHint() = default;

private:
    engine::Node* m_pCsbWidget = nullptr;
    std::string m_strHint;
    engine::Vec2 m_startPos;
};

// Shows `text` as a floating message on `scene` (null: the running scene). A text already shown
// there restarts its hint instead of stacking a second; different texts stack downward.
// `bLongShow` keeps it for 60 s instead of about one.
void AddHint(const std::string& text, engine::Scene* scene, bool bLongShow);

// The config text of that id as a floating message on the running scene.
void AddConfigTextHint(int nTextId);
