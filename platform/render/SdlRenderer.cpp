/*
 * Draws fills, pictures and text in software into a stack of pixel layers, the lowest being the
 * frame and the others off-screen targets, and shows the frame in an SDL window. Draws go to the
 * top layer: its worldToPixel places them, the innermost clip cuts them, and the stencils hide
 * pixels or record them as a mask. Pictures and text lines both become a PictureDraw, which
 * drawPicture plays by row loops where it can and through fill() elsewhere. endFrame copies what
 * was redrawn into m_lastFrame, and the window, readPixels and saveFrame read that copy, not the
 * layer. Clips, stencils and targets close in reverse order of opening; leftovers are logged and
 * dropped when a frame starts or ends.
 */
#include "render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "base/TextMetrics.h"
#include "render/TextPainter.h"
#include "scene/ResourcePath.h"
#include "scene/Texture2D.h"

// Logs and nothing more: it neither returns nor stops the program, so the code after each use has
// to deal with the failed condition itself.
#define RENDER_CHECK_LOG(expr) ::engine::log("%s(%u): CHECKF(%s)", __FILE__, (unsigned)__LINE__, expr)

namespace engine {
namespace {
// Side of a square of the missing-picture checker, in node units.
constexpr float kCheckerCell = 16.0f;
// How near a whole number of pixels a scaled picture's size must be for a scaled copy.
constexpr float kWholePixels = 0.02f;
// Largest picture loaded, in pixels.
constexpr long kMaxPicturePixels = 4096L * 4096L;

// Pixels whose centre lies inside a world rectangle, limited to `bounds`.
canvas::PixelRect toPixels(const AffineTransform& worldToPixel, const Rect& world, const canvas::PixelRect& bounds) {
    // Pixel i has its centre at i + 0.5, so ceil(edge - 0.5) is the first pixel whose centre is on
    // or past the edge. A span from 10.2 to 12.6 gives 10 and 13, which is pixels 10, 11 and 12.
    // The end is exclusive, so two rectangles that share an edge share no pixel and leave no gap.
    Rect r = worldToPixel.apply(world);
    float v[4] = {std::ceil(r.getMinX() - 0.5f), std::ceil(r.getMinY() - 0.5f), std::ceil(r.getMaxX() - 0.5f),
                  std::ceil(r.getMaxY() - 0.5f)};
    for (float f : v)
        if (!std::isfinite(f)) return canvas::PixelRect{};
    // The limit is applied while the value is still a float, because converting a float beyond the
    // range of int is undefined. With bounds 0 to 1080, an edge at 1e12 becomes 1080.
    auto clampTo = [](float f, int lo, int hi) {
        return static_cast<int>(std::min(static_cast<float>(hi), std::max(static_cast<float>(lo), f)));
    };
    canvas::PixelRect p{clampTo(v[0], bounds.x0, bounds.x1), clampTo(v[1], bounds.y0, bounds.y1),
                        clampTo(v[2], bounds.x0, bounds.x1), clampTo(v[3], bounds.y0, bounds.y1)};
    return p.intersect(bounds);
}

// The design area (y up) onto a picture (rows down).
AffineTransform designToPixels(float sx, float sy, float pictureHeight) {
    // The negative d turns y over and ty moves the result back into the picture. For a design 1920
    // high on a picture 960 high, sy is 0.5: y = 1920 lands on row edge 0 and y = 0 on row edge
    // 960.
    AffineTransform t;
    t.a = sx;
    t.d = -sy;
    t.ty = pictureHeight;
    return t;
}

// The surface borrows the vector's memory, so the vector must neither be resized nor destroyed
// while the surface is in use. The caller frees the surface with SDL_FreeSurface, which leaves the
// borrowed pixels alone. The RGBA32 format means bytes in the order r, g, b, a on either byte
// order of the machine.
SDL_Surface* surfaceOf(const std::vector<uint8_t>& rgba, int width, int height) {
    // SDL only reads through the pointer here.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

// Gives null, after logging, when a size cannot be used, so callers must test the result. A PNG
// support failure is only logged and the renderer is still made.
std::unique_ptr<SdlRenderer> SdlRenderer::create(int frameWidth, int frameHeight, const Size& designSize) {
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth > canvas::kMaxSide || frameHeight > canvas::kMaxSide) {
        RENDER_CHECK_LOG("frameWidth > 0 && frameHeight > 0 && frameWidth <= kMaxSide && frameHeight <= kMaxSide");
        return nullptr;
    }
    // Written as !(x > 0) so that a NaN is refused too. The constructor divides the frame size by
    // these values, and a zero would make the scale infinite.
    if (!(designSize.width > 0) || !(designSize.height > 0) || !std::isfinite(designSize.width) ||
        !std::isfinite(designSize.height)) {
        RENDER_CHECK_LOG("designSize.width > 0 && designSize.height > 0");
        return nullptr;
    }
    // A function static, so SDL_image is set up once per process, on the first call that gets past
    // the size checks. Its result is remembered, so after a failure each later call logs it again.
    static const bool s_imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!s_imageReady) RENDER_CHECK_LOG("IMG_Init(IMG_INIT_PNG)");
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(frameWidth, frameHeight, designSize));
}

SdlRenderer::SdlRenderer(int frameWidth, int frameHeight, const Size& designSize)
    : m_nFrameWidth(frameWidth), m_nFrameHeight(frameHeight), m_pText(new TextPainter()) {
    // Layer 0 is the frame. The loops and checks that pop layers stop while one is left, which is
    // why the other methods may use m_layers[0] and m_layers.back() without a test.
    Layer frame;
    frame.picture.reset(frameWidth, frameHeight, Color4B::BLACK);
    frame.worldToPixel =
        designToPixels(frameWidth / designSize.width, frameHeight / designSize.height, static_cast<float>(frameHeight));
    m_layers.push_back(std::move(frame));
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setDefaultFont(const std::string& path) { m_pText->setDefaultFont(path); }
size_t SdlRenderer::getRenderedTextLines() const { return m_pText->getRenderedLines(); }

// --- frame --------------------------------------------------------------------------------

void SdlRenderer::closeLeftovers(Layer& layer, const char* where) {
    // Takes only the given layer back to no clips and no stencils. The stencil count goes to zero
    // but the Stencil objects stay in the vector, so that beginStencil can use their buffers
    // again.
    if (!layer.clips.empty()) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "clips.empty()", where);
        layer.clips.clear();
    }
    if (layer.stencilDepth != 0) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "stencils.empty()", where);
        layer.stencilDepth = 0;
    }
}

// Starts a frame over the pixels the layer still has from the frame before. Targets and clips left
// from earlier are dropped first, since they would redirect or cut the new draws. A call inside an
// open frame is logged and then simply starts anew.
void SdlRenderer::beginPartialFrame() {
    if (m_bInFrame) RENDER_CHECK_LOG("!inFrame");
    while (m_layers.size() > 1) {
        RENDER_CHECK_LOG("targets.empty()");
        m_layers.pop_back();
    }
    closeLeftovers(m_layers[0], "beginFrame");
    m_pText->trim();
    m_redrawn.clear();
    // Without a finished frame there is nothing to keep.
    m_bWholeFrame = m_lastFrame.empty();
    // With no finished frame the partial frame turns into a whole one, starting from black.
    // m_bWholeFrame then makes finishFrame() copy the entire picture rather than the areas alone.
    if (m_bWholeFrame) m_layers[0].picture.reset(m_nFrameWidth, m_nFrameHeight, Color4B::BLACK);
    m_bInFrame = true;
}

void SdlRenderer::beginFrame() {
    beginPartialFrame();
    // beginPartialFrame() has already cleared the picture when no earlier frame existed, so it is
    // cleared here only in the other case, once per frame either way.
    if (!m_bWholeFrame) m_layers[0].picture.reset(m_nFrameWidth, m_nFrameHeight, Color4B::BLACK);
    m_bWholeFrame = true;
}

// Opens one changed rectangle: clears it, so that translucent draws do not blend over the old
// picture, and clips what follows to it. A refused call pushes nothing. A rectangle that covers no
// pixel still pushes its empty clip, so that endArea() has its own clip to pop.
void SdlRenderer::beginArea(const Rect& worldArea) {
    Layer& frame = m_layers[0];
    if (m_layers.size() > 1 || !m_bInFrame) {
        RENDER_CHECK_LOG("inFrame && targets.empty()");
        return;
    }
    const canvas::PixelRect area = toPixels(frame.worldToPixel, worldArea, frame.picture.bounds());
    if (!area.empty()) {
        // Cleared as a whole frame starts.
        const canvas::Pixel black = canvas::premultiply(Color4B::BLACK);
        const uint32_t value = uint32_t(black.r) | uint32_t(black.g) << 8 | uint32_t(black.b) << 16 | uint32_t(black.a) << 24;
        for (int y = area.y0; y < area.y1; ++y) {
            uint8_t* row = &frame.picture.pixels[(static_cast<size_t>(y) * frame.picture.width + area.x0) * 4];
            for (int x = area.x0; x < area.x1; ++x, row += 4) std::memcpy(row, &value, 4);
        }
        // finishFrame() and present() work from this list, so a pixel changed in a partial frame
        // outside the listed areas would reach neither m_lastFrame nor the window.
        m_redrawn.push_back(area);
    }
    frame.clips.push_back(area);
}

void SdlRenderer::endArea() {
    Layer& frame = m_layers[0];
    if (m_layers.size() > 1 || frame.clips.empty()) {
        RENDER_CHECK_LOG("area");
        return;
    }
    // Takes off the innermost clip, whichever it is, so clips pushed inside the area have to be
    // popped before this call.
    frame.clips.pop_back();
}

void SdlRenderer::endFrame() {
    while (m_layers.size() > 1) {
        RENDER_CHECK_LOG("targets.empty()");
        m_layers.pop_back();
    }
    closeLeftovers(m_layers[0], "endFrame");
    m_bInFrame = false;
    // The order matters: present() shows m_lastFrame, which finishFrame() has just brought up to
    // date.
    finishFrame();
    present();
}

void SdlRenderer::finishFrame() {
    const canvas::Picture& frame = m_layers[0].picture;
    if (m_bWholeFrame || m_lastFrame.size() != frame.pixels.size()) {
        // The frame is opaque, so its premultiplied pixels are the straight ones.
        m_lastFrame = frame.pixels;
        // The whole picture replaces whatever areas were listed, so present() sends all of it to
        // the window.
        m_redrawn.assign(1, frame.bounds());
        return;
    }
    // Each area was limited to the picture by toPixels(), so no copy runs past a row. In a frame
    // 1080 wide, an area of columns 10 to 20 and rows 5 to 7 copies two runs of 40 bytes, the
    // first at byte 5 * 4320 + 40 = 21640.
    const size_t stride = static_cast<size_t>(frame.width) * 4;
    for (const canvas::PixelRect& r : m_redrawn)
        for (int y = r.y0; y < r.y1; ++y) {
            const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(r.x0) * 4;
            std::memcpy(&m_lastFrame[at], &frame.pixels[at], static_cast<size_t>(r.x1 - r.x0) * 4);
        }
}

void SdlRenderer::present() {
    if (!m_pWindow || m_redrawn.empty()) return;
    // The window owns this surface, so it is not freed here. It is asked for on each call because
    // SDL makes the old one invalid when the window changes size.
    SDL_Surface* screen = SDL_GetWindowSurface(m_pWindow);
    SDL_Surface* frame = surfaceOf(m_lastFrame, m_nFrameWidth, m_nFrameHeight);
    if (!screen || !frame) {
        if (!m_bPresentFailed)
            log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "screen && frame", SDL_GetError());
        m_bPresentFailed = true;  // said once; the frames are still drawn and read back
        SDL_FreeSurface(frame);
        return;
    }
    // SDL blends surfaces that have an alpha channel by default; with blending off the pixels are
    // copied as they are.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    if (screen->w == m_nFrameWidth && screen->h == m_nFrameHeight) {
        // Only what was redrawn goes to the window.
        std::vector<SDL_Rect> rects;
        for (const canvas::PixelRect& r : m_redrawn) {
            SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            // SDL writes the clipped rectangle back into the destination argument, so a copy is
            // passed and `area` stays as it was for the update list.
            SDL_Rect to = area;
            SDL_BlitSurface(frame, &area, screen, &to);
            rects.push_back(area);
        }
        SDL_FreeSurface(frame);
        SDL_UpdateWindowSurfaceRects(m_pWindow, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    // A window of another size gets the whole frame stretched over its surface, even when only one
    // small area changed, and the whole window is updated. Width and height are stretched
    // independently, so the proportions follow the window.
    SDL_BlitScaled(frame, nullptr, screen, nullptr);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(m_pWindow);
}

// Gives a copy of the last finished frame, even while a new one is being drawn. Before the first
// endFrame() the size is 0 x 0 and the result is empty; either pointer may be null.
std::vector<uint8_t> SdlRenderer::readPixels(int* width, int* height) {
    const bool drawn = !m_lastFrame.empty();
    if (width) *width = drawn ? m_nFrameWidth : 0;
    if (height) *height = drawn ? m_nFrameHeight : 0;
    return m_lastFrame;
}

bool SdlRenderer::saveFrame(const std::string& path) const {
    if (m_lastFrame.empty() || path.empty()) {
        RENDER_CHECK_LOG("!lastFrame.empty() && !path.empty()");
        return false;
    }
    SDL_Surface* frame = surfaceOf(m_lastFrame, m_nFrameWidth, m_nFrameHeight);
    bool ok = frame && IMG_SavePNG(frame, path.c_str()) == 0;
    SDL_FreeSurface(frame);
    if (!ok) log("%s(%u): CHECKF(%s) %s %s", __FILE__, (unsigned)__LINE__, "IMG_SavePNG", path.c_str(), SDL_GetError());
    return ok;
}

// --- pixels -------------------------------------------------------------------------------

template <typename Shade>
void SdlRenderer::fill(const AffineTransform& nodeToWorld, const Rect& dest, Shade shade) {
    // The general way to draw: calls `shade` for each pixel of `dest` inside the clip that the
    // masks in use let through, then blends the result or records its alpha. It copes with turned
    // rectangles and with masks being made, which the row loops elsewhere leave to it.
    Layer& layer = m_layers.back();
    if (layer.picture.empty()) return;
    const canvas::PixelRect clip = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
    // Between beginStencil and useStencil, draws make the newest mask instead of pixels.
    Stencil* record = nullptr;
    // Searches from the newest stencil down, because a finished mask may lie inside one still
    // being made. With stencil 0 recording and stencil 1 in use, the draw goes into mask 0, and
    // only where mask 1 shows.
    for (size_t k = layer.stencilDepth; k > 0 && !record; --k)
        if (layer.stencils[k - 1].recording) record = &layer.stencils[k - 1];
    const size_t width = static_cast<size_t>(layer.picture.width);
    uint8_t* pixels = layer.picture.pixels.data();
    const size_t depth = layer.stencilDepth;
    canvas::forEachPixel(layer.worldToPixel.concat(nodeToWorld), dest, clip, [&](int x, int y, const Vec2& local) {
        for (size_t k = 0; k < depth; ++k) {
            const Stencil& s = layer.stencils[k];
            // A recording stencil is passed over because its `inside` table is filled only by
            // useStencil(); until then it may hold values from an earlier use.
            if (!s.recording && !s.shows(x, y)) return;
        }
        const canvas::Pixel c = shade(x, y, local);
        if (record) {
            // The mask has cells only for the clip that was in force at beginStencil(). A pixel
            // outside it would index another row's cell or run past the table.
            if (x < record->area.x0 || x >= record->area.x1 || y < record->area.y0 || y >= record->area.y1) return;
            int16_t& cover = record->coverage[static_cast<size_t>(y - record->area.y0) *
                                                  static_cast<size_t>(record->area.x1 - record->area.x0) +
                                              static_cast<size_t>(x - record->area.x0)];
            // Overlapping draws keep the highest alpha and do not add up: 100 and then 180 leaves
            // 180. The start value is -1, so even a draw of alpha 0 leaves 0 and marks the pixel
            // as touched, which useStencil() relies on.
            if (c.a > cover) cover = c.a;
            return;
        }
        canvas::blend(pixels + 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x)), c);
    });
}

void SdlRenderer::drawRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {
    Layer& layer = m_layers.back();
    const bool recording = layer.stencilDepth > 0 && layer.stencils[layer.stencilDepth - 1].recording;
    if (color.a == 0 && !recording) return;  // nothing to see; a stencil still counts its area
    const canvas::Pixel c = canvas::premultiply(color);
    const AffineTransform toPixel = layer.worldToPixel.concat(transform);
    bool anyRecording = false;  // a mask being made, maybe under another one in use
    for (size_t k = 0; k < layer.stencilDepth; ++k) anyRecording = anyRecording || layer.stencils[k].recording;
    // This path writes colour straight into the picture and knows nothing of coverage, so a mask
    // being made anywhere on the stack sends the fill to fill(). The test for an empty picture
    // keeps a refused target, which has no pixels, from being indexed.
    if (!anyRecording && canvas::isAxisAligned(toPixel) && !layer.picture.empty()) {
        // A fill that is not turned: row by row, one colour, the masks in use looked up a row
        // at a time (an opaque fill without a mask writes whole rows of one value).
        const canvas::PixelRect clip = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
        const canvas::PixelRect span = canvas::alignedPixels(toPixel, rect, clip);
        const uint8_t value[4] = {c.r, c.g, c.b, c.a};
        std::vector<const uint8_t*> masks(layer.stencilDepth);
        for (int y = span.y0; y < span.y1; ++y) {
            uint8_t* row = &layer.picture.pixels[(static_cast<size_t>(y) * layer.picture.width + span.x0) * 4];
            bool hidden = false;
            for (size_t k = 0; k < layer.stencilDepth; ++k) {
                // A row outside a mask's area shows only where that mask is inverted.
                const Stencil& st = layer.stencils[k];
                const bool inRows = y >= st.area.y0 && y < st.area.y1;
                masks[k] = inRows ? &st.inside[static_cast<size_t>(y - st.area.y0) *
                                               static_cast<size_t>(st.area.x1 - st.area.x0)]
                                  : nullptr;
                if (!inRows && !st.inverted) hidden = true;
            }
            if (hidden) continue;
            for (int x = span.x0; x < span.x1; ++x, row += 4) {
                bool shows = true;
                // A null row pointer here means the row is outside an inverted mask, which hides
                // nothing. For a mask over columns 100 to 200, x = 150 reads cell 50 of the row,
                // while x = 250 has no cell and shows only if the mask is inverted.
                for (size_t k = 0; k < masks.size() && shows; ++k) {
                    const Stencil& st = layer.stencils[k];
                    if (!masks[k]) continue;
                    shows = (x >= st.area.x0 && x < st.area.x1) ? masks[k][x - st.area.x0] != 0 : st.inverted;
                }
                if (!shows) continue;
                if (c.a == 255)
                    std::memcpy(row, value, 4);
                else
                    canvas::blend(row, c);
            }
        }
        return;
    }
    fill(transform, rect, [&c](int, int, const Vec2&) { return c; });
}

// Finds or loads the picture for a name. Pictures in memory are looked up by serial and not by
// name, so a new texture under an old name is converted afresh. Use the returned reference before
// asking for another picture, as a later call may push an in-memory one off the short list.
const SdlRenderer::PictureEntry& SdlRenderer::picture(const std::string& name) {
    // Pictures made in memory live in the texture cache and go with it; only the few drawn last
    // are kept here, converted.
    if (Texture2D* t = TextureCache::getInstance()->getTextureForKey(name)) {
        if (t->hasPixels()) {
            for (auto it = m_memoryPictures.begin(); it != m_memoryPictures.end(); ++it)
                if (it->first == t->getSerial()) {
                    // Splicing moves the node to the front without copying the pixels, which keeps
                    // the list in order of last use, so that the entry dropped at the back is the
                    // one unused for longest.
                    m_memoryPictures.splice(m_memoryPictures.begin(), m_memoryPictures, it);
                    return m_memoryPictures.front().second;
                }
            const int w = static_cast<int>(t->getPixelsWide()), h = static_cast<int>(t->getPixelsHigh());
            PictureEntry entry;
            entry.picture = canvas::fromStraight(t->getPixels().data(), w, h, w * 4);
            m_memoryPictures.emplace_front(t->getSerial(), std::move(entry));
            while (m_memoryPictures.size() > kMaxMemoryPictures) m_memoryPictures.pop_back();
            return m_memoryPictures.front().second;
        }
    }
    auto it = m_pictures.find(name);
    if (it != m_pictures.end()) return it->second;
    // The entry is made before loading, so a name that cannot be loaded is remembered as well and
    // later calls return it above without going to the disk again.
    PictureEntry& entry = m_pictures[name];
    const std::string path = resolveResourcePath(name);
    SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (loaded) {
        // The limit is on the area, not on a side: 8192 x 2048 is exactly allowed. A picture over
        // it stays empty and is treated as missing, like one that fails to load or convert.
        if (static_cast<long>(loaded->w) * loaded->h <= kMaxPicturePixels) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            if (rgba && SDL_LockSurface(rgba) == 0) {
                // Rows of an SDL surface may have padding at their end, so the surface's own pitch
                // is passed instead of width * 4.
                entry.picture =
                    canvas::fromStraight(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
                SDL_UnlockSurface(rgba);
            }
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(loaded);
    }
    if (entry.picture.empty()) {
        // Drawn as a checker from now on; said once.
        entry.missing = true;
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "picture", name.c_str());
    }
    return entry;
}

void SdlRenderer::drawImage(const ImageDraw& d) {
    if (d.texture.empty()) return;
    const PictureEntry& entry = picture(d.texture);
    const Rect dest = d.dest;
    if (entry.missing) {
        const uint8_t a = d.color.a;
        fill(d.transform, dest, [&](int, int, const Vec2& p) {
            // Squares counted from the top left; in floating point, as a side may be huge.
            const bool oddX = std::fmod(std::floor((p.x - dest.getMinX()) / kCheckerCell), 2.0f) != 0;
            const bool oddY = std::fmod(std::floor((dest.getMaxY() - p.y) / kCheckerCell), 2.0f) != 0;
            // Colours are premultiplied, so the opacity `a` stands where a full channel would. At
            // 20 units right and 5 down, the cell is column 1 and row 0, which differ, so it is
            // black; the top left cell is 0 and 0 and gets the bright colour.
            return oddX == oddY ? canvas::Pixel{a, 0, a, a} : canvas::Pixel{0, 0, 0, a};
        });
        return;
    }
    const canvas::Picture& pic = entry.picture;
    Rect src = d.source;
    if (!(src.size.width > 0) || !(src.size.height > 0))
        src = Rect(0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height));
    // The source is held inside the picture.
    const float sx0 = std::max(0.0f, src.getMinX()), sy0 = std::max(0.0f, src.getMinY());
    const float sx1 = std::min(static_cast<float>(pic.width), src.getMaxX());
    const float sy1 = std::min(static_cast<float>(pic.height), src.getMaxY());
    if (!(sx1 > sx0) || !(sy1 > sy0)) return;
    // The exact edges stay in sx0 to sy1 for the mapping, while `area` is widened to whole pixels
    // as the range that may be read. A source from 10.5 to 20.25 gives columns 10 to 21, end
    // exclusive.
    const canvas::PixelRect area =
        canvas::PixelRect{static_cast<int>(std::floor(sx0)), static_cast<int>(std::floor(sy0)),
                          static_cast<int>(std::ceil(sx1)), static_cast<int>(std::ceil(sy1))}
            .intersect(pic.bounds());
    if (area.empty()) return;
    PictureDraw draw;
    draw.picture = &pic;
    draw.area = area;
    draw.sx0 = sx0;
    draw.sy0 = sy0;
    draw.sw = sx1 - sx0;
    draw.sh = sy1 - sy0;
    // Picture pixels per node unit: a source 50 wide on a dest 100 wide gives 0.5. mapU() and
    // mapV() use these for a plain stretch; a nine-slice goes through sliceMap() instead.
    draw.stepX = draw.sw / dest.size.width;
    draw.stepY = draw.sh / dest.size.height;
    draw.dw = dest.size.width;
    draw.dh = dest.size.height;
    if (d.nineSlice) {
        // Cap insets are given inside the source; none means thirds.
        const Rect& cap = d.capInsets;
        const bool thirds = !(cap.size.width > 0) || !(cap.size.height > 0);
        draw.slice = true;
        // Both insets are distances from the source's own edges. With a source 90 wide and a cap
        // from 20 to 60, the head is 20 and the tail 90 - 60 = 30; without a cap both are 30.
        draw.headX = thirds ? draw.sw / 3 : cap.getMinX();
        draw.tailX = thirds ? draw.sw / 3 : draw.sw - cap.getMaxX();
        draw.headY = thirds ? draw.sh / 3 : cap.getMinY();
        draw.tailY = thirds ? draw.sh / 3 : draw.sh - cap.getMaxY();
    }
    draw.flipX = d.flipX;
    draw.flipY = d.flipY;
    draw.effect = d.effect.kind == ColorTransform::Kind::None ? nullptr : &d.effect;
    draw.tint = canvas::premultiply(d.color);
    // Comes last because it reads the finished PictureDraw and may swap its picture, area and
    // effect for those of a cached copy. The draw holds pointers into `d` and the caches, so it
    // must not outlive this call.
    useDerived(d.texture, d.transform, draw);
    drawPicture(d.transform, dest, draw);
}

// Looks up a cached copy and moves it to the front as the last used. Splicing keeps list iterators
// valid, so the index needs no update. The pointer holds until keepDerived() drops the entry.
const canvas::Picture* SdlRenderer::derived(const std::string& key) {
    auto it = m_derivedIndex.find(key);
    if (it == m_derivedIndex.end()) return nullptr;
    m_derived.splice(m_derived.begin(), m_derived, it->second);
    return &m_derived.front().second;
}

// Call it only after derived() found nothing for the key: a second entry under one key would take
// over the index, and dropping the older one would then erase the newer one's place in it. An
// empty picture is not kept and gives null.
const canvas::Picture* SdlRenderer::keepDerived(const std::string& key, canvas::Picture picture) {
    if (picture.empty()) return nullptr;
    ++m_nDerivedMade;
    m_nDerivedBytes += picture.pixels.size();
    m_derived.emplace_front(key, std::move(picture));
    m_derivedIndex[key] = m_derived.begin();
    // The newest stays even when it alone is over the bound: it is about to be drawn.
    while (m_nDerivedBytes > kMaxDerivedBytes && m_derived.size() > 1) {
        // The byte count and the index entry are taken from the last element, so both are dealt
        // with before the element itself is removed.
        m_nDerivedBytes -= m_derived.back().second.pixels.size();
        m_derivedIndex.erase(m_derived.back().first);
        m_derived.pop_back();
    }
    return &m_derived.front().second;
}

// Replaces the source of a draw by a ready-made copy where one fits: first with the colour effect
// applied, then scaled to the final size. The key grows with each step, so each variant has its
// own entry; a plain 64 x 64 file drawn at double size gives "name@0,0,64,64^128x128". On any
// early return the draw stays usable as it then stands.
void SdlRenderer::useDerived(const std::string& texture, const AffineTransform& transform, PictureDraw& draw) {
    // Which picture: by name, and for one made in memory by its serial too.
    std::string key = texture;
    if (Texture2D* t = TextureCache::getInstance()->getTextureForKey(texture))
        if (t->hasPixels()) key += "#" + std::to_string(t->getSerial());
    auto addArea = [&key](const canvas::PixelRect& a) {
        key += "@" + std::to_string(a.x0) + "," + std::to_string(a.y0) + "," + std::to_string(a.x1) + "," +
               std::to_string(a.y1);
    };
    addArea(draw.area);
    if (draw.effect) {
        // The effect on every pixel of the part drawn, once; the copy is drawn as it is.
        const ColorTransform& e = *draw.effect;
        key += "!" + std::to_string(static_cast<int>(e.kind));
        const float* values = e.kind == ColorTransform::Kind::Hue ? e.hue : e.matrix;
        const size_t count = e.kind == ColorTransform::Kind::Hue ? 9 : 16;
        // The raw bytes of the numbers go into the key, so that matrices differing in the last bit
        // do not share a copy. Those bytes may include zeros, hence the append with an explicit
        // length.
        key.append(reinterpret_cast<const char*>(values), count * sizeof(float));
        if (e.kind == ColorTransform::Kind::Hue) key.append(reinterpret_cast<const char*>(&e.hueAlpha), sizeof(float));
        const canvas::Picture* done = derived(key);
        if (!done) done = keepDerived(key, canvas::withEffect(*draw.picture, draw.area, e));
        if (!done) return;
        draw.picture = done;
        // The copy holds only the area, starting at 0, so the source offset moves with it. An area
        // of 10 to 21 with sx0 at 10.5 becomes 0 to 11 with sx0 at 0.5. The effect is then removed
        // from the draw, or it would be applied twice.
        draw.sx0 -= static_cast<float>(draw.area.x0);
        draw.sy0 -= static_cast<float>(draw.area.y0);
        draw.area = done->bounds();
        draw.effect = nullptr;
        key += "=";
    }
    // Not turned, at a scale that gives the copy a whole number of pixels (as pictures placed at
    // the window's scale, or at any fixed scale of their own, mostly do): drawn from a copy scaled
    // once, pixel for pixel. A picture turned, or zoomed through other scales, keeps its filtered
    // samples.
    const AffineTransform toPixel = m_layers.back().worldToPixel.concat(transform);
    if (!canvas::isAxisAligned(toPixel)) return;
    // Frame pixels per picture pixel: a 50 pixel source on 100 units, at 0.5 pixels per unit,
    // gives 0.5 * 2 = 1. A nine-slice has no single stretch from source to dest, so only the
    // node's own scale counts. Mirrored transforms have negative factors, hence fabs.
    const float fx = std::fabs(toPixel.a) * (draw.slice ? 1.0f : draw.dw / draw.sw);
    const float fy = std::fabs(toPixel.d) * (draw.slice ? 1.0f : draw.dh / draw.sh);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    if (std::fabs(fx - 1.0f) < 1e-4f && std::fabs(fy - 1.0f) < 1e-4f) {
        // Unscaled: its own pixels, even when it stands between two pixels of the frame.
        draw.nearest = true;
        draw.originU = draw.originV = 0;
        draw.scaleU = draw.scaleV = 1;
        return;
    }
    const int aw = draw.area.x1 - draw.area.x0, ah = draw.area.y1 - draw.area.y0;
    const float wide = static_cast<float>(aw) * fx, high = static_cast<float>(ah) * fy;
    if (!(wide >= 1 && high >= 1 && wide <= canvas::kMaxSide && high <= canvas::kMaxSide)) return;
    const int w = static_cast<int>(std::lround(wide)), h = static_cast<int>(std::lround(high));
    // A copy 40 wide at 0.75 is 30 pixels and is made. One 41 wide would need 30.75, and rounding
    // it to 31 would misplace pixels across the picture, so that draw keeps its filtered samples.
    if (std::fabs(wide - static_cast<float>(w)) > kWholePixels || std::fabs(high - static_cast<float>(h)) > kWholePixels)
        return;
    key += "^" + std::to_string(w) + "x" + std::to_string(h);
    const canvas::Picture* scaled = derived(key);
    // The scaled copy is worked out before keepDerived() runs. That call may drop the effect copy
    // it was read from, which does no harm because draw.picture is pointed at the new copy below.
    if (!scaled) scaled = keepDerived(key, canvas::scaledByArea(*draw.picture, draw.area, w, h));
    if (!scaled) return;
    draw.nearest = true;
    // Here sx0 and the steps are left alone, so mapU() still gives coordinates in the old picture,
    // and origin and scale turn them into pixels of the copy. With an area starting at 10 and 40
    // wide scaled to 30, coordinate 30 becomes (30 - 10) * 0.75 = 15.
    draw.originU = static_cast<float>(draw.area.x0);
    draw.originV = static_cast<float>(draw.area.y0);
    draw.scaleU = static_cast<float>(w) / static_cast<float>(aw);
    draw.scaleV = static_cast<float>(h) / static_cast<float>(ah);
    draw.picture = scaled;
    draw.area = scaled->bounds();
}

// Turns an offset from the left edge of dest, in node units, into a picture column. Mirroring
// comes after the stretch and stays within the source: with sx0 = 10 and sw = 50, an offset that
// maps to 5 gives column 15, or 55 when flipped.
float SdlRenderer::PictureDraw::mapU(float tx) const {
    const float u = slice ? canvas::sliceMap(tx, dw, sw, headX, tailX) : tx * stepX;
    return sx0 + (flipX ? sw - u : u);
}

// As mapU() for rows, with `ty` counted downwards from the top edge of dest, because picture rows
// run down while node space runs up.
float SdlRenderer::PictureDraw::mapV(float ty) const {
    const float v = slice ? canvas::sliceMap(ty, dh, sh, headY, tailY) : ty * stepY;
    return sy0 + (flipY ? sh - v : v);
}

void SdlRenderer::drawPicture(const AffineTransform& transform, const Rect& dest, const PictureDraw& draw) {
    const Layer& layer = m_layers.back();
    if (layer.picture.empty()) return;
    const canvas::Picture& pic = *draw.picture;
    const bool white = draw.tint.r == 255 && draw.tint.g == 255 && draw.tint.b == 255 && draw.tint.a == 255;
    // The effect works on the texel itself and the tint on its result, so this order must stay. A
    // full white tint would change nothing, so the multiplication is left out.
    auto finish = [&](canvas::Pixel t) {
        if (draw.effect) t = canvas::applyEffect(*draw.effect, t);
        return white ? t : canvas::modulate(t, draw.tint);
    };
    const AffineTransform toPixel = layer.worldToPixel.concat(transform);
    if (toPixel.b == 0 && toPixel.c == 0) {
        // Not turned: each pixel column maps to one picture column and each row to one row, so
        // the taps are worked out once per column and per row.
        const canvas::PixelRect clip = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
        // The column and row tables are indexed from this box. The row loops below use the
        // rectangle of alignedPixels(), and fill() visits its own pixels, so both must stay within
        // the box or the table indexes run out of range.
        const canvas::PixelRect box = canvas::coveredPixels(toPixel, dest, clip);
        if (box.empty()) return;
        const AffineTransform inv = toPixel.inverse();
        std::vector<canvas::Tap> cols(static_cast<size_t>(box.x1 - box.x0)), rows(static_cast<size_t>(box.y1 - box.y0));
        // The copy's pixel a coordinate falls on, held inside the copy.
        auto onCopy = [](float coord, float origin, float scale, int lo, int hi) {
            // A coordinate on the far edge would fall one pixel past the end, so it is held to hi
            // - 1: in a copy 30 wide, 30 becomes 29. Both tap indexes name the same pixel, as
            // nothing is mixed.
            const float f = std::min(static_cast<float>(hi - 1),
                                     std::max(static_cast<float>(lo), std::floor((coord - origin) * scale)));
            canvas::Tap t;
            t.i0 = t.i1 = static_cast<int>(f);
            return t;
        };
        for (int x = box.x0; x < box.x1; ++x) {
            // The centre of the pixel is mapped back, not its corner. With a scale of 2 and no
            // offset, pixel 5 lies at 5.5 / 2 = 2.75 units from the left edge of a dest starting
            // at 0.
            const float u = draw.mapU(inv.a * (x + 0.5f) + inv.tx - dest.getMinX());
            cols[x - box.x0] = draw.nearest ? onCopy(u, draw.originU, draw.scaleU, draw.area.x0, draw.area.x1)
                                            : canvas::tap(u, draw.area.x0, draw.area.x1);
        }
        for (int y = box.y0; y < box.y1; ++y) {
            const float v = draw.mapV(dest.getMaxY() - (inv.d * (y + 0.5f) + inv.ty));
            rows[y - box.y0] = draw.nearest ? onCopy(v, draw.originV, draw.scaleV, draw.area.y0, draw.area.y1)
                                            : canvas::tap(v, draw.area.y0, draw.area.y1);
        }
        bool exact = true;  // every pixel on a picture pixel: unscaled, on the pixel grid
        for (const canvas::Tap& t : cols) exact = exact && t.w == 0;
        for (const canvas::Tap& t : rows) exact = exact && t.w == 0;
        // With every weight at zero the second pixel of a tap adds nothing, so i0 alone gives the
        // texel. A single column or row with a weight sends the whole picture to the sampling
        // loops.
        if (exact) {
            const size_t stride = static_cast<size_t>(pic.width) * 4;
            if (m_layers.back().stencilDepth == 0) {
                // No stencil: row by row, a picture pixel to a frame pixel.
                Layer& target = m_layers.back();
                const canvas::PixelRect span = canvas::alignedPixels(toPixel, dest, clip);
                const size_t frameStride = static_cast<size_t>(target.picture.width) * 4;
                for (int y = span.y0; y < span.y1; ++y) {
                    const uint8_t* from = &pic.pixels[static_cast<size_t>(rows[y - box.y0].i0) * stride];
                    uint8_t* to = &target.picture.pixels[static_cast<size_t>(y) * frameStride +
                                                         static_cast<size_t>(span.x0) * 4];
                    const canvas::Tap* col = &cols[span.x0 - box.x0];
                    if (white && !draw.effect) {
                        // The usual case: opaque texels are copied, clear ones left out.
                        for (int x = span.x0; x < span.x1; ++x, to += 4, ++col) {
                            const uint8_t* t = from + static_cast<size_t>(col->i0) * 4;
                            // Alpha alone does not decide whether a texel is left out: in
                            // premultiplied form a texel may have colour with alpha 0, and that
                            // one still goes to blend().
                            const uint8_t a = t[3];
                            if (a == 255)
                                std::memcpy(to, t, 4);
                            else if ((a | t[0] | t[1] | t[2]) != 0)  // a clear texel adds nothing
                                canvas::blend(to, canvas::Pixel{t[0], t[1], t[2], a});
                        }
                        continue;
                    }
                    for (int x = span.x0; x < span.x1; ++x, to += 4, ++col) {
                        const uint8_t* t = from + static_cast<size_t>(col->i0) * 4;
                        if ((t[0] | t[1] | t[2] | t[3]) == 0 && !draw.effect) continue;  // adds nothing
                        canvas::blend(to, finish(canvas::Pixel{t[0], t[1], t[2], t[3]}));
                    }
                }
                return;
            }
            // With a stencil open, fill() does the masking or the recording. The shade takes its
            // texel from the tables by pixel position, so both ways of drawing pick the same
            // texels.
            fill(transform, dest, [&](int x, int y, const Vec2&) {
                const uint8_t* t = &pic.pixels[static_cast<size_t>(rows[y - box.y0].i0) * stride +
                                               static_cast<size_t>(cols[x - box.x0].i0) * 4];
                return finish(canvas::Pixel{t[0], t[1], t[2], t[3]});
            });
            return;
        }
        if (m_layers.back().stencilDepth == 0) {
            // No stencil: row by row, with the taps worked out above.
            Layer& target = m_layers.back();
            const canvas::PixelRect span = canvas::alignedPixels(toPixel, dest, clip);
            const size_t frameStride = static_cast<size_t>(target.picture.width) * 4;
            for (int y = span.y0; y < span.y1; ++y) {
                uint8_t* to = &target.picture.pixels[static_cast<size_t>(y) * frameStride + static_cast<size_t>(span.x0) * 4];
                const canvas::Tap& row = rows[y - box.y0];
                const canvas::Tap* col = &cols[span.x0 - box.x0];
                for (int x = span.x0; x < span.x1; ++x, to += 4, ++col) {
                    const canvas::Pixel t = canvas::sample(pic, *col, row);
                    if ((t.r | t.g | t.b | t.a) == 0 && !draw.effect) continue;  // adds nothing
                    canvas::blend(to, finish(t));
                }
            }
            return;
        }
        fill(transform, dest, [&](int x, int y, const Vec2&) {
            return finish(canvas::sample(pic, cols[x - box.x0], rows[y - box.y0]));
        });
        return;
    }
    // In a turned picture the column and the row both change along a frame row, so no tables are
    // possible and both are worked out for each pixel.
    fill(transform, dest, [&](int, int, const Vec2& p) {
        // Offsets from the top left, as the picture's rows go.
        return finish(canvas::sample(pic, draw.area, draw.mapU(p.x - dest.getMinX()), draw.mapV(dest.getMaxY() - p.y)));
    });
}

void SdlRenderer::drawText(const TextDraw& t) {
    if (t.text.empty() || !(t.fontSize > 0) || !std::isfinite(t.fontSize)) return;
    const AffineTransform toPixel = m_layers.back().worldToPixel.concat(t.transform);
    // Glyphs are rendered at the size they appear on screen, so they are drawn about 1:1.
    const float scale = std::sqrt(std::fabs(toPixel.a * toPixel.d - toPixel.b * toPixel.c));
    const float pixelSize = std::min(std::round(t.fontSize * scale), static_cast<float>(TextPainter::kMaxPixelSize));
    if (!(pixelSize >= 1)) return;
    // Taken from the rounded pixel size, so that dividing the rendered picture by it gives the
    // right size in node units. Size 25 at scale 0.5 is rendered at 13 pixels and gives 0.52, not
    // 0.5.
    const float perUnit = pixelSize / t.fontSize;  // picture pixels per node unit

    // Lines and their places come from the same metrics as the layout; the glyphs from the font.
    const std::vector<std::string> lines = text::wrap(t.text, t.fontSize, t.wrapWidth);
    const float fs = t.fontSize;
    const float blockHeight = fs * static_cast<float>(lines.size());
    // The y of the upper edge of the first line; y runs up, so later lines subtract from it. Three
    // lines of size 20 centred on y = 100 make a block of 60 with its top at 130, and the line
    // middles fall at 120, 100 and 80.
    float top = t.box.getMaxY();
    if (t.vAlign == TextVAlignment::CENTER) top = t.box.getMidY() + blockHeight / 2;
    if (t.vAlign == TextVAlignment::BOTTOM) top = t.box.getMinY() + blockHeight;
    const canvas::Pixel tint = canvas::premultiply(t.color);
    const Layer& layer = m_layers.back();
    const canvas::PixelRect clip = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
    for (size_t i = 0; i < lines.size(); ++i) {
        {
            // A line wholly outside the clip is not rendered at all.
            const float metric = text::lineWidth(lines[i], fs);
            float x = t.box.getMinX();
            if (t.hAlign == TextHAlignment::CENTER) x = t.box.getMidX() - metric / 2;
            if (t.hAlign == TextHAlignment::RIGHT) x = t.box.getMaxX() - metric;
            // The line's slot with half a font size added above and below, since glyphs may reach
            // out of the slot. The metric width is enough across, as the line is later narrowed to
            // it.
            const Rect room(x, top - fs * (static_cast<float>(i) + 1.5f), metric, fs * 2);
            if (canvas::coveredPixels(toPixel, room, clip).empty()) continue;
        }
        const canvas::Picture* pic = m_pText->line(t.font, static_cast<int>(pixelSize), lines[i]);
        if (!pic) continue;
        float w = pic->width / perUnit;
        const float h = pic->height / perUnit;
        // A font wider than the metrics is narrowed to them, so text stays inside its box.
        const float metric = text::lineWidth(lines[i], fs);
        if (metric > 0 && w > metric) w = metric;
        float x = t.box.getMinX();
        if (t.hAlign == TextHAlignment::CENTER) x = t.box.getMidX() - w / 2;
        if (t.hAlign == TextHAlignment::RIGHT) x = t.box.getMaxX() - w;
        const float slotMid = top - fs * (static_cast<float>(i) + 0.5f);
        const Rect dest(x, slotMid - h / 2, w, h);
        PictureDraw draw;
        draw.picture = pic;
        draw.area = pic->bounds();
        draw.sw = static_cast<float>(pic->width);
        draw.sh = static_cast<float>(pic->height);
        draw.dw = dest.size.width;
        draw.dh = dest.size.height;
        draw.stepX = draw.sw / dest.size.width;
        draw.stepY = draw.sh / dest.size.height;
        draw.tint = tint;
        drawPicture(t.transform, dest, draw);
    }
}

// --- clipping -----------------------------------------------------------------------------

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    Layer& layer = m_layers.back();
    const canvas::PixelRect outer = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
    // Each clip is cut by the one before it when pushed, so the last entry alone is the clip in
    // force and popping it brings the outer one back.
    layer.clips.push_back(toPixels(layer.worldToPixel, worldRect, outer));
}

void SdlRenderer::popClipRect() {
    Layer& layer = m_layers.back();
    if (layer.clips.empty()) {
        RENDER_CHECK_LOG("!clips.empty()");
        return;
    }
    layer.clips.pop_back();
}

void SdlRenderer::beginStencil() {
    Layer& layer = m_layers.back();
    // Stencils are reused: stencilDepth says how many are open, and the vector grows only when all
    // are taken. The reference is fetched after that, because growing may move the elements.
    if (layer.stencilDepth == layer.stencils.size()) layer.stencils.emplace_back();
    Stencil& s = layer.stencils[layer.stencilDepth++];
    // Nothing under the stencil is drawn outside the clip in force, so the mask needs no more.
    s.area = layer.clips.empty() ? layer.picture.bounds() : layer.clips.back();
    s.coverage.assign(static_cast<size_t>(std::max(0, s.area.x1 - s.area.x0)) *
                          static_cast<size_t>(std::max(0, s.area.y1 - s.area.y0)),
                      -1);
    s.recording = true;
    s.inverted = false;
}

// Ends the recording of the newest stencil and turns its coverage into a yes or no for each pixel.
// From here on, draws are no longer recorded in it but hidden by it.
void SdlRenderer::useStencil(bool inverted, float alphaThreshold) {
    Layer& layer = m_layers.back();
    if (layer.stencilDepth == 0 || !layer.stencils[layer.stencilDepth - 1].recording) {
        RENDER_CHECK_LOG("stencil recording");
        return;
    }
    Stencil& s = layer.stencils[layer.stencilDepth - 1];
    // An alpha never exceeds 255, so a threshold of 1 could mark nothing if compared as usual;
    // from 1 upwards any touched pixel counts instead. Below that, 0.5 gives a limit of 127.5, so
    // alpha 128 marks and 127 does not.
    const bool anyDrawn = !(alphaThreshold < 1.0f);  // also for a threshold that is not a number
    const float limit = alphaThreshold * 255.0f;
    s.inside.resize(s.coverage.size());
    for (size_t i = 0; i < s.coverage.size(); ++i) {
        const int16_t c = s.coverage[i];
        const bool marked = c >= 0 && (anyDrawn || c > limit);
        // The inversion is already worked into the table, so readers take a cell as it is. They
        // need the `inverted` flag only for pixels outside the mask's area, which have no cell.
        s.inside[i] = marked != inverted;
    }
    s.recording = false;
    s.inverted = inverted;
}

void SdlRenderer::endStencil() {
    Layer& layer = m_layers.back();
    if (layer.stencilDepth == 0) {
        RENDER_CHECK_LOG("!stencils.empty()");
        return;
    }
    // Closes the newest stencil, whether it is in use or still recording, and leaves its buffers
    // for the next beginStencil().
    --layer.stencilDepth;
}

// --- off-screen targets -------------------------------------------------------------------

void SdlRenderer::beginTarget(int width, int height, const Color4B& clear) {
    // A new layer starts with no clips or stencils, so those of the layer below do not touch what
    // is drawn here and are in force again after endTarget().
    Layer layer;
    if (width > 0 && height > 0 && width <= canvas::kMaxSide && height <= canvas::kMaxSide) {
        layer.picture.reset(width, height, clear);
        // One design unit is one pixel, whatever the frame's own scale, with y still running up:
        // in a target 100 high, y = 100 is the top edge of row 0.
        layer.worldToPixel = designToPixels(1, 1, static_cast<float>(height));
    } else {
        // Kept on the stack so that endTarget still pairs; what is drawn into it is dropped.
        RENDER_CHECK_LOG("width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide");
    }
    m_layers.push_back(std::move(layer));
}

std::vector<uint8_t> SdlRenderer::endTarget() {
    // The frame itself must stay on the stack, so an endTarget() without a beginTarget() gives an
    // empty result and pops nothing.
    if (m_layers.size() < 2) {
        RENDER_CHECK_LOG("target");
        return {};
    }
    closeLeftovers(m_layers.back(), "endTarget");
    // The layer is premultiplied, but callers get straight colours, so the picture is converted
    // before the layer goes away.
    std::vector<uint8_t> out = canvas::toStraight(m_layers.back().picture);
    m_layers.pop_back();
    return out;
}

}  // namespace engine
