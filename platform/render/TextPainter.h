#pragma once
#include <map>
#include <set>
#include <string>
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
    // One line at `pixelSize` pixels to the em; null when there is nothing to draw or no font.
    const canvas::Picture* line(const std::string& font, int pixelSize, const std::string& text);
    // Drops cached lines once there are many (called between frames).
    void trim();

private:
    std::string fontPath(const std::string& name);
    TTF_Font* open(const std::string& path, int pixelSize);

    bool m_bReady = false;
    std::string m_strDefaultFont;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::map<std::string, canvas::Picture> m_lines;
    std::set<std::string> m_reported;  // font names already logged as missing
};

}  // namespace engine
