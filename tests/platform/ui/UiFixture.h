/*
 * Gives widget tests a started scene, simulated touches and a plain-text record of drawing. SetUp
 * starts the scene and steps a frame; a test then adds widgets to scene() and sends touches
 * through the director's dispatcher. The renderer turns its drawing, clipping and stencil calls
 * into lines of one list, so the order between different kinds of calls can be compared as text.
 */
#pragma once
// A running scene to put widgets on, and a renderer that writes down what it was asked to draw.
#include <string>
#include <vector>

#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "support/Harness.h"
#include "ui/UI.h"

namespace ui_test {

class UiWorld : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        m_pScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_pScene);
        stepFrames(1);
    }
    engine::Scene* scene() { return m_pScene; }
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // The three touch helpers share the touch id 1, so they act as one finger: press, then moveTo
    // as often as needed, then release.
    void press(const engine::Vec2& p) { dispatcher()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, p); }
    void moveTo(const engine::Vec2& p) { dispatcher()->dispatchTouch(engine::EventTouch::EventCode::MOVED, 1, p); }
    void release(const engine::Vec2& p) { dispatcher()->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, p); }

public:
    // A panel of the given size whose bottom-left corner is at (x, y).
    static engine::ui::Layout* panel(const std::string& name, float x, float y, float w, float h) {
        engine::ui::Layout* l = engine::ui::Layout::create();
        l->setName(name);
        l->setContentSize(engine::Size(w, h));
        l->setPosition(x, y);
        return l;
    }

protected:
    void TearDown() override { World::TearDown(); }

private:
    // A bare pointer without a reference of its own; it relies on the director holding the scene
    // while it runs.
    engine::Scene* m_pScene = nullptr;
};

// One line per call, e.g. "image tex.png dest=0,0,10,20 effect=matrix".
class RecordingRenderer : public engine::Renderer {
public:
    // Holds the order of the calls as short text; images and texts keep full copies for details
    // that the lines leave out.
    std::vector<std::string> calls;
    std::vector<engine::ImageDraw> images;
    std::vector<engine::TextDraw> texts;

    void drawRect(const engine::AffineTransform&, const engine::Rect& r, const engine::Color4B& c) override {
        calls.push_back("rect " + rect(r) + " a=" + std::to_string(c.a));
    }
    void drawImage(const engine::ImageDraw& image) override {
        images.push_back(image);
        calls.push_back("image " + image.texture + " dest=" + rect(image.dest));
    }
    void drawText(const engine::TextDraw& text) override {
        texts.push_back(text);
        calls.push_back("text " + text.text);
    }
    void pushClipRect(const engine::Rect& r) override { calls.push_back("clip " + rect(r)); }
    void popClipRect() override { calls.push_back("unclip"); }
    void beginStencil() override { calls.push_back("stencil"); }
    void useStencil(bool inverted, float threshold) override {
        calls.push_back(std::string("use-stencil") + (inverted ? " inverted" : "") + " " + num(threshold));
    }
    void endStencil() override { calls.push_back("end-stencil"); }

    // Trims the six decimals of to_string: 0.500000 becomes 0.5, and 10.000000 becomes 10. The
    // point stops the trimming, so the zero of 10 stays. Values under half a millionth come out as
    // 0.
    static std::string num(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    static std::string rect(const engine::Rect& r) {
        return num(r.origin.x) + "," + num(r.origin.y) + "," + num(r.size.width) + "," + num(r.size.height);
    }
};

}  // namespace ui_test
