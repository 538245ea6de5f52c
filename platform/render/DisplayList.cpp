/*
 * Records a frame's drawing calls as a list of commands, compares it with an earlier list to find
 * the areas that changed, and replays the commands touching an area into a renderer. A recording
 * runs from begin through the drawing calls to end; changedSince and replay then read the finished
 * list. Each drawn command carries its clipped world rectangle, while image and text details sit
 * in side arrays it points to by index. Stacks of open clips and stencils shape those rectangles
 * during recording. Calls made while forwarding() holds go straight to the back end and are not
 * recorded.
 */
#include "render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "base/TextMetrics.h"
#include "scene/Texture2D.h"

namespace engine {
namespace {

// Room around a changed rectangle for the pixels its edges touch once scaled and filtered.
constexpr float kEdge = 2.0f;
// Share of the font size that glyphs may stand out above and below their line.
constexpr float kGlyphOverhang = 0.3f;

// Also false for a size that is not a number.
bool shows(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// Exact on purpose of comparison: the smallest move counts as a change and costs a redraw, while a
// tolerance would leave old pixels standing.
bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Looks only at the fields the kind uses, so leftovers in the others cannot make equal effects
// differ.
bool sameEffect(const ColorTransform& x, const ColorTransform& y) {
    if (x.kind != y.kind) return false;
    switch (x.kind) {
        case ColorTransform::Kind::None:
            return true;
        case ColorTransform::Kind::Matrix:
            return std::memcmp(x.matrix, y.matrix, sizeof(x.matrix)) == 0;
        case ColorTransform::Kind::Hue:
            return std::memcmp(x.hue, y.hue, sizeof(x.hue)) == 0 && x.hueAlpha == y.hueAlpha;
    }
    return false;
}

// Compares the texture by name only; new pixels under an old name are caught by the serial in
// same().
bool sameImage(const ImageDraw& x, const ImageDraw& y) {
    return sameTransform(x.transform, y.transform) && x.texture == y.texture && x.source == y.source &&
           x.dest == y.dest && x.capInsets == y.capInsets && x.nineSlice == y.nineSlice && x.flipX == y.flipX &&
           x.flipY == y.flipY && x.color == y.color && sameEffect(x.effect, y.effect);
}

bool sameText(const TextDraw& x, const TextDraw& y) {
    return sameTransform(x.transform, y.transform) && x.text == y.text && x.font == y.font &&
           x.fontSize == y.fontSize && x.box == y.box && x.hAlign == y.hAlign && x.vAlign == y.vAlign &&
           x.color == y.color && x.wrapWidth == y.wrapWidth;
}

Rect grown(const Rect& r, float by) {
    return Rect(r.getMinX() - by, r.getMinY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

// Only one of the two is grown, so rectangles less than kEdge apart count as meeting.
bool near(const Rect& x, const Rect& y) { return grown(x, kEdge).intersectsRect(y); }

// Joins rectangles that meet until none do, then keeps at most `most` by joining the pair whose
// joined rectangle grows the least.
void merge(std::vector<Rect>& areas, size_t most) {
    // The search starts over after each join, because the larger rectangle may now meet one it was
    // clear of before.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
            for (size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (near(areas[i], areas[j])) {
                    areas[i] = areas[i].unionWithRect(areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    auto area = [](const Rect& r) { return r.size.width * r.size.height; };
    // `most` must be at least 1, as a join needs two rectangles. Two 10 x 10 squares with a gap of
    // 10 between them join to 30 x 10, a growth of 300 - 200 = 100 in redrawn area that neither
    // needed.
    while (areas.size() > most) {
        size_t bi = 0, bj = 1;
        float best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const float growth = area(areas[i].unionWithRect(areas[j])) - area(areas[i]) - area(areas[j]);
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        areas[bi] = areas[bi].unionWithRect(areas[bj]);
        // bj is always the larger index, so erasing it leaves bi where it was.
        areas.erase(areas.begin() + static_cast<long>(bj));
    }
}

// 0 stands for a texture that is not in the cache or holds no pixels in memory.
uint64_t memorySerial(const std::string& texture) {
    Texture2D* t = TextureCache::getInstance()->getTextureForKey(texture);
    return t && t->hasPixels() ? t->getSerial() : 0;
}

}  // namespace

// World rectangle that holds both the box and the text, since lines may run past the box. Two
// lines at size 20 centred on y = 100 have their top at 120; with an overhang of 6 the block spans
// 74 to 126. Without a usable font size only the box counts.
Rect textExtent(const TextDraw& t) {
    const float fs = t.fontSize;
    if (!(fs > 0) || t.text.empty()) return t.transform.apply(t.box);
    // The same placing as the back end's: lines one font size apart, aligned in the box.
    const std::vector<std::string> lines = text::wrap(t.text, fs, t.wrapWidth);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, text::lineWidth(line, fs));
    const float blockHeight = fs * static_cast<float>(lines.size());
    float top = t.box.getMaxY();
    if (t.vAlign == TextVAlignment::CENTER) top = t.box.getMidY() + blockHeight / 2;
    if (t.vAlign == TextVAlignment::BOTTOM) top = t.box.getMinY() + blockHeight;
    float left = t.box.getMinX();
    if (t.hAlign == TextHAlignment::CENTER) left = t.box.getMidX() - widest / 2;
    if (t.hAlign == TextHAlignment::RIGHT) left = t.box.getMaxX() - widest;
    const float overhang = fs * kGlyphOverhang;
    const Rect block(left, top - blockHeight - overhang, widest, blockHeight + 2 * overhang);
    return t.transform.apply(block.unionWithRect(t.box));
}

// Leaves the screen and the back end alone; begin sets those.
void DisplayList::clear() {
    m_commands.clear();
    m_images.clear();
    m_texts.clear();
    m_clips.clear();
    m_openStencils.clear();
    m_stencilStage.clear();
    m_nTargetDepth = 0;
}

void DisplayList::begin(const Rect& screen, Renderer* backEnd) {
    clear();
    m_screen = screen;
    m_pBackEnd = backEnd;
}

void DisplayList::end() {
    // Whatever was left open ends with the visit.
    while (!m_stencilStage.empty()) endStencil();
    while (!m_clips.empty()) popClipRect();
    // Let go only after the loops above; from here on, target and read-back calls no longer reach
    // the back end.
    m_pBackEnd = nullptr;
}

// Cuts the command to the innermost clip and records it only if something is left. Callers work
// out the side array index beforehand and add their entry only on true; adding it after a false
// would shift every later index.
bool DisplayList::keep(Command& c, const Rect& world) {
    const Rect clip = m_clips.empty() ? m_screen : m_clips.back();
    c.bounds = world.intersection(clip);
    if (!shows(c.bounds)) return false;
    // A stencil in use covers what is drawn under it.
    if (!m_openStencils.empty()) {
        // Found by index, as the command vector may move when it grows. Only the innermost stencil
        // is widened here; endStencil passes the area outwards.
        Command& s = m_commands[m_openStencils.back()];
        s.bounds = shows(s.bounds) ? s.bounds.unionWithRect(c.bounds) : c.bounds;
    }
    m_commands.push_back(c);
    return true;
}

void DisplayList::drawRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {
    if (forwarding()) return m_pBackEnd->drawRect(transform, rect, color);
    Command c;
    c.kind = Kind::Fill;
    c.transform = transform;
    c.rect = rect;
    c.color = color;
    keep(c, transform.apply(rect));
}

void DisplayList::drawImage(const ImageDraw& image) {
    if (forwarding()) return m_pBackEnd->drawImage(image);
    if (image.texture.empty()) return;
    Command c;
    c.kind = Kind::Image;
    c.index = static_cast<uint32_t>(m_images.size());
    // Taken at recording time, so that a later list can show that the pixels under this name have
    // changed.
    c.serial = memorySerial(image.texture);
    if (keep(c, image.transform.apply(image.dest))) m_images.push_back(image);
}

void DisplayList::drawText(const TextDraw& text) {
    if (forwarding()) return m_pBackEnd->drawText(text);
    if (text.text.empty()) return;
    Command c;
    c.kind = Kind::Text;
    c.index = static_cast<uint32_t>(m_texts.size());
    if (keep(c, textExtent(text))) m_texts.push_back(text);
}

// Each clip is stored already cut to the one around it, so the top of the stack alone is enough
// for keep.
void DisplayList::pushClipRect(const Rect& worldRect) {
    if (forwarding()) return m_pBackEnd->pushClipRect(worldRect);
    const Rect outer = m_clips.empty() ? m_screen : m_clips.back();
    Rect inner = worldRect.intersection(outer);
    // An empty clip is still pushed and recorded: what is drawn under it is dropped by keep, and
    // its pop finds its match.
    if (!shows(inner)) inner = Rect::ZERO;
    m_clips.push_back(inner);
    Command c;
    c.kind = Kind::PushClip;
    // The rectangle as asked for, which replay hands on; bounds holds the part that counts here.
    c.rect = worldRect;
    c.bounds = inner;
    m_commands.push_back(c);
}

void DisplayList::popClipRect() {
    if (forwarding()) return m_pBackEnd->popClipRect();
    // A pop without a push is dropped, which keeps the recorded pushes and pops balanced.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    Command c;
    c.kind = Kind::PopClip;
    m_commands.push_back(c);
}

void DisplayList::beginStencil() {
    if (forwarding()) return m_pBackEnd->beginStencil();
    // Stage 0 while the stencil's shape is being drawn, 1 once useStencil has put it to use.
    // m_openStencils lists only those at stage 1.
    m_stencilStage.push_back(0);
    Command c;
    c.kind = Kind::BeginStencil;
    m_commands.push_back(c);
}

void DisplayList::useStencil(bool inverted, float alphaThreshold) {
    if (forwarding()) return m_pBackEnd->useStencil(inverted, alphaThreshold);
    // Ignored without an open stencil or when the innermost is already in use, so each stencil
    // gets at most one UseStencil command.
    if (m_stencilStage.empty() || m_stencilStage.back() != 0) return;
    m_stencilStage.back() = 1;
    Command c;
    c.kind = Kind::UseStencil;
    c.inverted = inverted;
    c.threshold = alphaThreshold;
    // The size before the push is the index the command is about to get.
    m_openStencils.push_back(m_commands.size());
    m_commands.push_back(c);
}

void DisplayList::endStencil() {
    if (forwarding()) return m_pBackEnd->endStencil();
    if (m_stencilStage.empty()) return;
    // Stencils close innermost first, so the last entry of m_openStencils is this one. A stencil
    // closed before use never had an entry there.
    if (m_stencilStage.back() == 1) {
        // What an inner stencil covers, the one around it covers too.
        const Rect covered = m_commands[m_openStencils.back()].bounds;
        m_openStencils.pop_back();
        if (!m_openStencils.empty() && shows(covered)) {
            Rect& outer = m_commands[m_openStencils.back()].bounds;
            outer = shows(outer) ? outer.unionWithRect(covered) : covered;
        }
    }
    m_stencilStage.pop_back();
    Command c;
    c.kind = Kind::EndStencil;
    m_commands.push_back(c);
}

void DisplayList::beginTarget(int width, int height, const Color4B& clear) {
    // Counted even without a back end, so that endTarget still pairs up.
    ++m_nTargetDepth;
    if (m_pBackEnd) m_pBackEnd->beginTarget(width, height, clear);
}

std::vector<uint8_t> DisplayList::endTarget() {
    // An end without a begin gives no pixels and leaves the back end untouched.
    if (m_nTargetDepth == 0) return {};
    --m_nTargetDepth;
    return m_pBackEnd ? m_pBackEnd->endTarget() : std::vector<uint8_t>();
}

std::vector<uint8_t> DisplayList::readPixels(int* width, int* height) {
    if (m_pBackEnd) return m_pBackEnd->readPixels(width, height);
    return Renderer::readPixels(width, height);
}

// Compares what is drawn, not the visible part of it; sameInPlace adds that. Each index is looked
// up in its own list, since equal images can sit at different places in the two arrays.
bool DisplayList::same(const Command& a, const DisplayList& other, const Command& b) const {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Kind::Fill:
            return sameTransform(a.transform, b.transform) && a.rect == b.rect && a.color == b.color;
        case Kind::Image:
            return a.serial == b.serial && sameImage(m_images[a.index], other.m_images[b.index]);
        case Kind::Text:
            return sameText(m_texts[a.index], other.m_texts[b.index]);
        case Kind::PushClip:
            return a.rect == b.rect;
        case Kind::UseStencil:
            return a.inverted == b.inverted && a.threshold == b.threshold;
        case Kind::PopClip:
        case Kind::BeginStencil:
        case Kind::EndStencil:
            return true;
    }
    return false;
}

namespace {
// Differences worked out command by command at most; past them the whole stretch between the
// unchanged head and tail counts as changed.
constexpr int kMaxEdits = 256;

// Pairs the commands of two lists in order (a shortest edit script, Myers' way): the commands of
// `now` and `old` left unpaired are the ones inserted and removed. False when more than
// `maxEdits` insertions and removals would be needed.
template <typename Eq>
bool pairInOrder(int n, int m, Eq eq, int maxEdits, std::vector<char>& nowPaired, std::vector<char>& oldPaired) {
    // Walks a grid with x along `now` and y along `old`. A step in x alone leaves a `now` command
    // unpaired, a step in y alone an `old` one, and a step in both pairs two equal commands for
    // free. For now = A B C and old = A C, A pairs, one step in x skips B, then C pairs: one edit,
    // with B unpaired.
    nowPaired.assign(static_cast<size_t>(n), 0);
    oldPaired.assign(static_cast<size_t>(m), 0);
    const int most = std::min(n + m, maxEdits);
    const int off = most + 1;
    // v[off + k] is the furthest x reached on diagonal k = x - y. There is one spare slot at each
    // end, because the choice below reads the neighbours k - 1 and k + 1.
    std::vector<int> v(static_cast<size_t>(2 * most + 3), 0);
    // A copy of v after each round, needed to walk the path back. The edit limit bounds this
    // memory: 256 edits mean at most 257 copies of 515 ints.
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // Arrives from diagonal k + 1 by skipping an `old` command or from k - 1 by skipping a
            // `now` one, whichever has got further. A round writes only every second diagonal, so
            // both neighbours still hold the previous round's values.
            int x = (k == -d || (k != d && v[off + k - 1] < v[off + k + 1])) ? v[off + k + 1] : v[off + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && eq(x, y)) ++x, ++y;
            v[off + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        trace.push_back(v);
    }
    if (found < 0) return false;
    int x = n, y = m;
    // Goes back from the far corner one edit at a time, marking the pairs that followed each edit.
    for (int d = found; d > 0; --d) {
        const std::vector<int>& pv = trace[static_cast<size_t>(d - 1)];
        const int k = x - y;
        // Has to make the same choice as the forward pass, from the same values, or the walk would
        // leave the path that was found.
        const int prevK = (k == -d || (k != d && pv[off + k - 1] < pv[off + k + 1])) ? k + 1 : k - 1;
        const int prevX = pv[off + prevK], prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x, --y;
            nowPaired[static_cast<size_t>(x)] = oldPaired[static_cast<size_t>(y)] = 1;
        }
        x = prevX, y = prevY;
    }
    // With every edit undone x equals y, and what remains is the run of pairs the path began with.
    while (x > 0 && y > 0) {
        --x, --y;
        nowPaired[static_cast<size_t>(x)] = oldPaired[static_cast<size_t>(y)] = 1;
    }
    return true;
}

// Exclusive-or, then multiply, so the order of the values counts as well as the values.
void mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }
// Takes the bits, so 0 and -0 hash differently though they compare equal. That can only leave a
// pair unmatched and cause an extra redraw.
void mixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    mix(h, bits);
}
void mixRect(uint64_t& h, const Rect& r) {
    mixFloat(h, r.origin.x), mixFloat(h, r.origin.y), mixFloat(h, r.size.width), mixFloat(h, r.size.height);
}
void mixTransform(uint64_t& h, const AffineTransform& t) {
    mixFloat(h, t.a), mixFloat(h, t.b), mixFloat(h, t.c), mixFloat(h, t.d), mixFloat(h, t.tx), mixFloat(h, t.ty);
}
void mixColor(uint64_t& h, const Color4B& c) {
    // Widened before shifting, so that alpha cannot run into the sign bit of an int.
    mix(h, uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
}
}  // namespace

// A quick filter for changedSince, not proof of equality. It may leave fields out, as it does with
// the font and the flips, because equal hashes are followed by a full comparison. It must not take
// in anything sameInPlace ignores, or equal commands would stop pairing.
uint64_t DisplayList::hashOf(const Command& c) const {
    uint64_t h = 0xcbf29ce484222325ull;
    mix(h, static_cast<uint64_t>(c.kind));
    mixRect(h, c.bounds);
    switch (c.kind) {
        case Kind::Fill:
            mixTransform(h, c.transform), mixRect(h, c.rect), mixColor(h, c.color);
            break;
        case Kind::Image: {
            const ImageDraw& d = m_images[c.index];
            mix(h, c.serial), mix(h, std::hash<std::string>()(d.texture));
            mixTransform(h, d.transform), mixRect(h, d.source), mixRect(h, d.dest), mixColor(h, d.color);
            mix(h, static_cast<uint64_t>(d.effect.kind));
            break;
        }
        case Kind::Text: {
            const TextDraw& t = m_texts[c.index];
            mix(h, std::hash<std::string>()(t.text)), mixTransform(h, t.transform), mixRect(h, t.box);
            mixColor(h, t.color), mixFloat(h, t.fontSize);
            break;
        }
        case Kind::PushClip:
            mixRect(h, c.rect);
            break;
        case Kind::UseStencil:
            mix(h, c.inverted), mixFloat(h, c.threshold);
            break;
        case Kind::PopClip:
        case Kind::BeginStencil:
        case Kind::EndStencil:
            break;
    }
    return h;
}

// The bounds are already clipped, so the same drawing under a changed clip counts as different
// when another part of it shows.
bool DisplayList::sameInPlace(const Command& a, const DisplayList& other, const Command& b) const {
    return a.bounds == b.bounds && same(a, other, b);
}

// Returns at most kMaxAreas rectangles, cut to this list's screen, and none when nothing has
// changed. Removed commands count too, since what they covered has to be painted again.
std::vector<Rect> DisplayList::changedSince(const DisplayList& before) const {
    const std::vector<Command>& now = m_commands;
    const std::vector<Command>& old = before.m_commands;
    // What both lists start and end with stands as it was.
    size_t head = 0;
    while (head < now.size() && head < old.size() && sameInPlace(now[head], before, old[head])) ++head;
    size_t tail = 0;
    // The head is taken off both limits so that no command is counted twice. With A now and A A
    // before, the head takes the single A, the tail has nothing left to match, and one old A
    // remains as removed.
    while (tail < now.size() - head && tail < old.size() - head &&
           sameInPlace(now[now.size() - 1 - tail], before, old[old.size() - 1 - tail]))
        ++tail;
    const size_t nowEnd = now.size() - tail, oldEnd = old.size() - tail;

    std::vector<Rect> areas;
    auto add = [&](const Command& c) {
        if (!shows(c.bounds)) return;
        // Grown so that filtered edge pixels are repainted as well, then cut back to the screen.
        const Rect r = grown(c.bounds, kEdge).intersection(m_screen);
        if (shows(r)) areas.push_back(r);
    };
    // In between, the commands are paired by what they draw and where, in order: a command
    // inserted, removed or changed dirties its own rectangle (old and new) and nothing else.
    // That holds while every clip and stencil command pairs up, as the commands that pair then
    // draw under the same clips and stencils; otherwise the whole stretch is redrawn.
    const int n = static_cast<int>(nowEnd - head), m = static_cast<int>(oldEnd - head);
    // Hashed once up front, as the pairing may ask about the same command many times.
    std::vector<uint64_t> nowHash(static_cast<size_t>(n)), oldHash(static_cast<size_t>(m));
    for (int i = 0; i < n; ++i) nowHash[static_cast<size_t>(i)] = hashOf(now[head + static_cast<size_t>(i)]);
    for (int j = 0; j < m; ++j) oldHash[static_cast<size_t>(j)] = before.hashOf(old[head + static_cast<size_t>(j)]);
    auto eq = [&](int i, int j) {
        // The cheap test comes first; the full one after it keeps two different commands with
        // equal hashes from being paired.
        return nowHash[static_cast<size_t>(i)] == oldHash[static_cast<size_t>(j)] &&
               sameInPlace(now[head + static_cast<size_t>(i)], before, old[head + static_cast<size_t>(j)]);
    };
    std::vector<char> nowPaired, oldPaired;
    // False past kMaxEdits, which leads to the coarser ways below.
    bool paired = pairInOrder(n, m, eq, kMaxEdits, nowPaired, oldPaired);
    auto drawing = [](const Command& c) { return c.kind == Kind::Fill || c.kind == Kind::Image || c.kind == Kind::Text; };
    // A UseStencil command's bounds cover what is drawn under it, so drawing that widens or
    // narrows that area also ends up here as an unpaired stencil.
    for (int i = 0; paired && i < n; ++i)
        if (!nowPaired[static_cast<size_t>(i)] && !drawing(now[head + static_cast<size_t>(i)])) paired = false;
    for (int j = 0; paired && j < m; ++j)
        if (!oldPaired[static_cast<size_t>(j)] && !drawing(old[head + static_cast<size_t>(j)])) paired = false;
    if (paired) {
        for (int i = 0; i < n; ++i)
            if (!nowPaired[static_cast<size_t>(i)]) add(now[head + static_cast<size_t>(i)]);
        for (int j = 0; j < m; ++j)
            if (!oldPaired[static_cast<size_t>(j)]) add(old[head + static_cast<size_t>(j)]);
    } else if (n == m) {
        // As many as before: the ones that differ, in their old and their new place.
        for (size_t i = head; i < nowEnd; ++i)
            if (!sameInPlace(now[i], before, old[i])) {
                // For a clip or a stencil in use the bounds are the area it governs, so a change
                // to it marks everything visible under it.
                add(now[i]);
                add(old[i]);
            }
    } else {
        // With different counts there is no telling by position which command became which, so
        // both stretches are marked whole.
        for (size_t i = head; i < nowEnd; ++i) add(now[i]);
        for (size_t i = head; i < oldEnd; ++i) add(old[i]);
    }
    merge(areas, kMaxAreas);
    return areas;
}

// Draws in the recorded order, as later commands lie over earlier ones. A command that touches the
// area is passed on whole, not cut to it. The list is left unchanged, so it can be replayed once
// for each changed area.
void DisplayList::replay(Renderer* r, const Rect& area) const {
    if (!r) return;
    for (const Command& c : m_commands) {
        switch (c.kind) {
            case Kind::Fill:
                if (c.bounds.intersectsRect(area)) r->drawRect(c.transform, c.rect, c.color);
                break;
            case Kind::Image:
                if (c.bounds.intersectsRect(area)) r->drawImage(m_images[c.index]);
                break;
            case Kind::Text:
                if (c.bounds.intersectsRect(area)) r->drawText(m_texts[c.index]);
                break;
            case Kind::PushClip:
                // Clip and stencil commands are passed on even outside the area; skipping one
                // would unbalance the renderer's nesting and put later drawing under the wrong
                // clip or stencil.
                r->pushClipRect(c.rect);
                break;
            case Kind::PopClip:
                r->popClipRect();
                break;
            case Kind::BeginStencil:
                r->beginStencil();
                break;
            case Kind::UseStencil:
                r->useStencil(c.inverted, c.threshold);
                break;
            case Kind::EndStencil:
                r->endStencil();
                break;
        }
    }
}

}  // namespace engine
