/*
 * Turns a line of text into a picture and keeps it, so that asking again for the same line costs
 * only a lookup. A request goes from font name to file path, then to an open font, then to
 * rendered glyphs converted to RGBA. Pictures live in a list ordered by last use, and a map leads
 * from the key to the list entry. The pointers handed out lead into that list, so trimming has to
 * wait until the frame using them is done. Opened fonts stay open until the painter is destroyed.
 */
#include "render/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>

#include "base/Log.h"
#include "scene/ResourcePath.h"

namespace engine {
namespace {
// Only `s` is lowered, so `tail` must be given in lower case: "A.TTF" then matches ".ttf".
bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

bool isFontFile(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}
}  // namespace

const char* const TextPainter::kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TextPainter::TextPainter() : m_strDefaultFont(kDefaultFont) {
    m_bReady = TTF_Init() == 0;
    if (!m_bReady) log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "TTF_Init() == 0", TTF_GetError());
}

TextPainter::~TextPainter() {
    // Fonts are closed before TTF_Quit, while the library is still up. Null entries stand for
    // fonts that failed to open.
    for (auto& kv : m_fonts)
        if (kv.second) TTF_CloseFont(kv.second);
    m_fonts.clear();
    if (m_bReady) TTF_Quit();
}

std::string TextPainter::fontPath(const std::string& name) {
    // Family names ("Arial", "") have no file of ours: the default font stands in for them.
    if (name.empty() || !isFontFile(name)) return m_strDefaultFont;
    std::string full = resolveResourcePath(name);
    if (!full.empty()) return full;
    // The insert succeeds only the first time, so a missing font is logged once and not on each
    // frame.
    if (m_reported.insert(name).second)
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "font", name.c_str());
    return m_strDefaultFont;
}

TTF_Font* TextPainter::open(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && m_reported.insert(path).second)
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "TTF_OpenFont", path.c_str());
    m_fonts[key] = font;  // a font that cannot be opened is remembered as such
    return font;
}

const canvas::Picture* TextPainter::line(const std::string& fontName, int pixelSize, const std::string& text) {
    if (!m_bReady || text.empty() || pixelSize < 1) return nullptr;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    const std::string path = fontPath(fontName);
    // The key holds the resolved path and the clamped size, so two unknown names share one entry,
    // as do sizes 600 and 512. The NULs keep size and text apart: size 1 with "23" differs from
    // size 12 with "3".
    std::string key = path;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += text;
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        // Splicing relinks the entry without copying it, so the stored iterator and earlier
        // picture pointers stay valid.
        m_lines.splice(m_lines.begin(), m_lines, found->second);
        const canvas::Picture& cached = found->second->picture;
        return cached.empty() ? nullptr : &cached;
    }

    // A line that cannot be drawn is remembered as empty.
    m_lines.push_front(CachedLine{key, canvas::Picture()});
    // Indexed before rendering, so each early return below leaves the empty picture behind as the
    // remembered failure.
    m_index[key] = m_lines.begin();
    canvas::Picture& out = m_lines.front().picture;
    TTF_Font* font = open(path, pixelSize);
    if (!font) return nullptr;
    // The renderer stops at a NUL; a text with one inside draws up to it.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    ++m_uRendered;
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    if (SDL_LockSurface(rgba) == 0) {
        out = canvas::fromStraight(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    // The total grows by exactly what trim() later subtracts for this entry; failed lines hold no
    // pixels and count as nothing.
    m_uBytes += out.pixels.size();
    return out.empty() ? nullptr : &out;
}

void TextPainter::trim() {
    while (!m_lines.empty() && (m_lines.size() > kMaxCachedLines || m_uBytes > kMaxCachedBytes)) {
        m_uBytes -= m_lines.back().picture.pixels.size();
        // The key belongs to the list entry, so the index entry goes first.
        m_index.erase(m_lines.back().key);
        m_lines.pop_back();
    }
}

}  // namespace engine
