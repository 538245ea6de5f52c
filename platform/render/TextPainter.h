#pragma once
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "render/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Renders lines of text with SDL2_ttf into pictures (white, premultiplied), cached by font, pixel
// size and text. Only the glyphs come from the font; where lines go is the caller's business.
class TextPainter {
public:
    // The Debian font used when a text names none, or names one that cannot be found.
    static const char* const kDefaultFont;
    // Largest pixel size rendered; larger asks are rendered at this size.
    static constexpr int kMaxPixelSize = 512;

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    void setDefaultFont(const std::string& path) { m_strDefaultFont = path; }
    // Lines kept between frames, and the most pixels they may hold together.
    static constexpr size_t kMaxCachedLines = 512;
    static constexpr size_t kMaxCachedBytes = 32u << 20;

    // One line at `pixelSize` pixels to the em; null when there is nothing to draw or no font.
    // Valid until the next trim().
    const canvas::Picture* line(const std::string& font, int pixelSize, const std::string& text);
    // Drops the lines used least recently beyond the bounds (called between frames).
    void trim();
    size_t getCachedLines() const { return m_lines.size(); }
    // Lines rendered by the font so far (each one once while it stays cached).
    size_t getRenderedLines() const { return m_uRendered; }

private:
    std::string fontPath(const std::string& name);
    TTF_Font* open(const std::string& path, int pixelSize);

    bool m_bReady = false;
    std::string m_strDefaultFont;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    struct CachedLine {
        std::string key;
        canvas::Picture picture;
    };
    // Most recently used first.
    std::list<CachedLine> m_lines;
    std::unordered_map<std::string, std::list<CachedLine>::iterator> m_index;
    size_t m_uBytes = 0;
    size_t m_uRendered = 0;
    std::set<std::string> m_reported;  // font names already logged as missing
};

}  // namespace engine
