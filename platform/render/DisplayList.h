#pragma once
#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace engine {

// What one visit of the scene asked to draw, kept so that the next frame can tell what changed.
//
// The director visits the running scene into a display list, compares it with the list of the
// frame before and redraws only the screen rectangles where the two differ (the old and the new
// place of whatever moved or changed), by replaying the commands that meet them. Each draw
// command keeps its world rectangle, cut by the clip rectangles around it; one that is wholly
// clipped away, or off the screen, is not kept at all.
//
// Off-screen targets asked for during the visit are drawn at once by the back end given to
// begin(); read-back goes there too.
class DisplayList : public Renderer {
public:
    // Starts a new recording of the world rectangle `screen`.
    void begin(const Rect& screen, Renderer* backEnd);
    void end();

    size_t size() const { return m_commands.size(); }
    bool empty() const { return m_commands.empty(); }
    void clear();

    // World rectangles where this list shows something else than `before`: few, merged where
    // they meet, each within the screen. Empty when the two show the same.
    std::vector<Rect> changedSince(const DisplayList& before) const;
    // Plays the commands onto `renderer`; draw commands whose rectangle misses `area` are left out.
    void replay(Renderer* renderer, const Rect& area) const;
    void replay(Renderer* renderer) const { replay(renderer, m_screen); }

    // Most rectangles changedSince() gives; more are joined into their bounding rectangle.
    static constexpr size_t kMaxAreas = 4;

    void drawRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
    void drawImage(const ImageDraw& image) override;
    void drawText(const TextDraw& text) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void beginStencil() override;
    void useStencil(bool inverted, float alphaThreshold) override;
    void endStencil() override;
    void beginTarget(int width, int height, const Color4B& clear) override;
    std::vector<uint8_t> endTarget() override;
    std::vector<uint8_t> readPixels(int* width, int* height) override;

private:
    enum class Kind : uint8_t { Fill, Image, Text, PushClip, PopClip, BeginStencil, UseStencil, EndStencil };
    struct Command {
        Kind kind = Kind::Fill;
        Rect bounds;            // world; for a stencil in use, what is drawn under it
        AffineTransform transform;
        Rect rect;              // fill rectangle, or clip rectangle as asked
        Color4B color;
        uint32_t index = 0;     // into m_images or m_texts
        uint64_t serial = 0;    // of a picture made in memory
        bool inverted = false;
        float threshold = 0;
    };
    bool same(const Command& a, const DisplayList& other, const Command& b) const;
    // The same and in the same place on the screen.
    bool sameInPlace(const Command& a, const DisplayList& other, const Command& b) const;
    uint64_t hashOf(const Command& c) const;
    // Keeps a draw command when its rectangle shows; false when it is clipped away.
    bool keep(Command& command, const Rect& world);
    bool forwarding() const { return m_nTargetDepth > 0 && m_pBackEnd; }

    Rect m_screen;
    Renderer* m_pBackEnd = nullptr;
    int m_nTargetDepth = 0;
    std::vector<Command> m_commands;
    std::vector<ImageDraw> m_images;
    std::vector<TextDraw> m_texts;
    std::vector<Rect> m_clips;          // world clip rectangles in force, innermost last
    std::vector<size_t> m_openStencils;  // UseStencil commands whose content is being drawn
    std::vector<int> m_stencilStage;     // 0 recording the mask, 1 drawing under it
};

// The world rectangle a text's glyphs may cover: its box and the lines laid out by the text
// metrics, with room for the font's ascent and descent.
Rect textExtent(const TextDraw& text);

}  // namespace engine
