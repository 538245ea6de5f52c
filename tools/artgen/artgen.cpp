// Draws the placeholder pictures of Resources/pictures: buttons, panels, frames, icons, bars and
// backgrounds, flat shapes with soft edges, enough for a screen to be readable.
//   artgen Resources/pictures
// The output is the same on every run; the pictures are kept in the repository.
#include <sys/stat.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

struct Colour {
    float r, g, b, a;
};

Colour rgb(int r, int g, int b, float a = 1) { return Colour{r / 255.f, g / 255.f, b / 255.f, a}; }
Colour mix(const Colour& x, const Colour& y, float t) {
    return Colour{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Colour lighter(const Colour& c, float t) { return mix(c, Colour{1, 1, 1, c.a}, t); }
Colour darker(const Colour& c, float t) { return mix(c, Colour{0, 0, 0, c.a}, t); }

// A picture being drawn: straight RGBA floats, rows top first.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, Colour{0, 0, 0, 0}) {}
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Paints `colourAt` over the picture where the signed distance `dist` (pixels, negative
    // inside) says the shape is, with a one-pixel soft edge.
    void paint(const std::function<float(float x, float y)>& dist,
               const std::function<Colour(float x, float y)>& colourAt) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const float cover = std::min(1.0f, std::max(0.0f, 0.5f - dist(cx, cy)));
                if (cover <= 0) continue;
                Colour s = colourAt(cx, cy);
                s.a *= cover;
                Colour& d = m_px[static_cast<size_t>(y) * m_w + x];
                const float a = s.a + d.a * (1 - s.a);
                if (a <= 0) continue;
                d.r = (s.r * s.a + d.r * d.a * (1 - s.a)) / a;
                d.g = (s.g * s.a + d.g * d.a * (1 - s.a)) / a;
                d.b = (s.b * s.a + d.b * d.a * (1 - s.a)) / a;
                d.a = a;
            }
    }
    void paint(const std::function<float(float, float)>& dist, const Colour& c) {
        paint(dist, [c](float, float) { return c; });
    }

    bool save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        for (int y = 0; y < m_h; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < m_w; ++x) {
                const Colour& c = m_px[static_cast<size_t>(y) * m_w + x];
                auto byte = [](float v) { return static_cast<Uint8>(std::min(1.0f, std::max(0.0f, v)) * 255 + 0.5f); };
                const bool clear = byte(c.a) == 0;  // fully clear pixels carry no colour: smaller files
                row[4 * x] = clear ? 0 : byte(c.r);
                row[4 * x + 1] = clear ? 0 : byte(c.g);
                row[4 * x + 2] = clear ? 0 : byte(c.b);
                row[4 * x + 3] = byte(c.a);
            }
        }
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

private:
    int m_w, m_h;
    std::vector<Colour> m_px;
};

// --- shapes as signed distances ------------------------------------------------------------

std::function<float(float, float)> roundRect(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

std::function<float(float, float)> circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// A stroke of `width` from (ax, ay) to (bx, by) with round ends.
std::function<float(float, float)> stroke(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        t = std::min(1.0f, std::max(0.0f, t));
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - width / 2;
    };
}

std::function<float(float, float)> polygon(std::vector<std::pair<float, float>> pts) {
    return [pts](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const float ax = pts[j].first, ay = pts[j].second, bx = pts[i].first, by = pts[i].second;
            if ((by > y) != (ay > y) && x < (ax - bx) * (y - by) / (ay - by) + bx) inside = !inside;
            const float dx = bx - ax, dy = by - ay;
            float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
            t = std::min(1.0f, std::max(0.0f, t));
            best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
        }
        return inside ? -best : best;
    };
}

std::function<float(float, float)> ring(std::function<float(float, float)> shape, float width) {
    return [=](float x, float y) { return std::fabs(shape(x, y) + width / 2) - width / 2; };
}

std::function<Colour(float, float)> vertical(const Colour& top, const Colour& bottom, float y0, float y1) {
    return [=](float, float y) { return mix(top, bottom, std::min(1.0f, std::max(0.0f, (y - y0) / (y1 - y0)))); };
}

// --- pictures ------------------------------------------------------------------------------

Canvas button(const Colour& base) {
    Canvas c(240, 96);
    c.paint(roundRect(2, 6, 238, 94, 24), darker(base, 0.55f));  // shadow
    c.paint(roundRect(2, 2, 238, 88, 24), vertical(lighter(base, 0.35f), darker(base, 0.2f), 2, 88));
    c.paint(ring(roundRect(2, 2, 238, 88, 24), 3), Colour{1, 1, 1, 0.55f});
    c.paint(roundRect(14, 8, 226, 34, 12), Colour{1, 1, 1, 0.18f});  // gloss
    return c;
}

Canvas panel(const Colour& fill, const Colour& edge) {
    Canvas c(96, 96);
    c.paint(roundRect(1, 1, 95, 95, 20), vertical(lighter(fill, 0.08f), darker(fill, 0.12f), 0, 96));
    c.paint(ring(roundRect(1, 1, 95, 95, 20), 5), edge);
    c.paint(ring(roundRect(8, 8, 88, 88, 14), 1.5f), Colour{edge.r, edge.g, edge.b, 0.5f});
    return c;
}

Canvas frame(const Colour& edge) {
    Canvas c(128, 128);
    c.paint(ring(roundRect(2, 2, 126, 126, 14), 10), vertical(lighter(edge, 0.3f), darker(edge, 0.25f), 0, 128));
    c.paint(ring(roundRect(2, 2, 126, 126, 14), 2), Colour{0, 0, 0, 0.6f});
    c.paint(ring(roundRect(11, 11, 117, 117, 7), 2), Colour{0, 0, 0, 0.4f});
    return c;
}

Canvas icon(const std::function<void(Canvas&)>& draw) {
    Canvas c(96, 96);
    draw(c);
    return c;
}

std::vector<std::pair<float, float>> starPoints(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 ? inner : outer;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

Canvas bar(const Colour& top, const Colour& bottom, bool track) {
    Canvas c(256, 32);
    c.paint(roundRect(1, 1, 255, 31, 15), vertical(top, bottom, 0, 32));
    if (track)
        c.paint(ring(roundRect(1, 1, 255, 31, 15), 2), rgb(0, 0, 0, 0.7f));
    else
        c.paint(roundRect(10, 4, 246, 12, 4), Colour{1, 1, 1, 0.3f});
    return c;
}

Canvas background(const Colour& top, const Colour& bottom, const Colour& accent, int kind) {
    Canvas c(270, 480);
    c.paint([](float, float) { return -1.0f; }, vertical(top, bottom, 0, 480));
    if (kind == 0) {
        // Soft rays from above.
        for (int i = 0; i < 7; ++i) {
            const float x = 20.0f + i * 40.0f;
            c.paint(stroke(135, -40, x, 520, 18), Colour{accent.r, accent.g, accent.b, 0.07f});
        }
    } else if (kind == 1) {
        // Rolling hills.
        c.paint(circle(60, 620, 260), Colour{accent.r, accent.g, accent.b, 0.35f});
        c.paint(circle(240, 660, 260), Colour{accent.r, accent.g, accent.b, 0.5f});
    } else {
        // A ground line and a dusty sky.
        c.paint([](float, float y) { return 330 - y; }, Colour{accent.r, accent.g, accent.b, 0.45f});
        c.paint(stroke(-10, 330, 280, 330, 3), Colour{1, 1, 1, 0.15f});
        for (int i = 0; i < 5; ++i)
            c.paint(circle(30.0f + i * 55.0f, 90.0f + (i % 2) * 40.0f, 14), Colour{1, 1, 1, 0.06f});
    }
    return c;
}

Canvas checkbox(bool on) {
    Canvas c(64, 64);
    c.paint(roundRect(2, 2, 62, 62, 12), vertical(rgb(250, 246, 232), rgb(214, 204, 180), 0, 64));
    c.paint(ring(roundRect(2, 2, 62, 62, 12), 4), rgb(120, 90, 50));
    if (on) {
        c.paint(stroke(16, 33, 28, 46, 8), rgb(40, 160, 60));
        c.paint(stroke(28, 46, 50, 18, 8), rgb(40, 160, 60));
    }
    return c;
}

}  // namespace

// Every folder of the path, as needed.
void makeFolders(const std::string& folder) {
    for (size_t i = 1; i <= folder.size(); ++i)
        if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0755);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const Colour gold = rgb(226, 186, 92);
    struct Item {
        const char* name;
        Canvas picture;
    };
    std::vector<Item> items;
    items.push_back({"btn_blue.png", button(rgb(52, 120, 214))});
    items.push_back({"btn_green.png", button(rgb(58, 168, 78))});
    items.push_back({"btn_red.png", button(rgb(206, 64, 58))});
    items.push_back({"btn_yellow.png", button(rgb(232, 176, 44))});
    items.push_back({"btn_grey.png", button(rgb(128, 128, 132))});
    items.push_back({"panel.png", panel(rgb(40, 46, 70), gold)});
    items.push_back({"panel_light.png", panel(rgb(240, 228, 200), rgb(150, 110, 60))});
    // Frames in the card colours: white, green, blue, violet, orange, gold.
    const Colour frames[6] = {rgb(200, 200, 200), rgb(91, 241, 18),  rgb(31, 213, 232),
                              rgb(170, 18, 241),  rgb(241, 178, 26), rgb(232, 209, 51)};
    for (int i = 0; i < 6; ++i) items.push_back({nullptr, frame(frames[i])});
    items.push_back({"icon_coin.png", icon([&](Canvas& c) {
                         c.paint(circle(48, 50, 40), rgb(150, 100, 20));
                         c.paint(circle(48, 46, 40), vertical(rgb(255, 226, 110), rgb(214, 150, 30), 6, 86));
                         c.paint(ring(circle(48, 46, 28), 4), rgb(180, 120, 20, 0.8f));
                     })});
    items.push_back({"icon_gem.png", icon([&](Canvas& c) {
                         c.paint(polygon({{48, 8}, {86, 38}, {48, 90}, {10, 38}}),
                                 vertical(rgb(140, 220, 255), rgb(30, 90, 220), 8, 90));
                         c.paint(polygon({{48, 8}, {66, 38}, {48, 38}, {30, 38}}), Colour{1, 1, 1, 0.35f});
                         c.paint(ring(polygon({{48, 8}, {86, 38}, {48, 90}, {10, 38}}), 3), rgb(20, 50, 140));
                     })});
    items.push_back({"icon_star.png", icon([&](Canvas& c) {
                         c.paint(polygon(starPoints(48, 52, 44, 19)),
                                 vertical(rgb(255, 236, 120), rgb(240, 160, 20), 8, 92));
                         c.paint(ring(polygon(starPoints(48, 52, 44, 19)), 3), rgb(160, 90, 10));
                     })});
    items.push_back({"icon_close.png", icon([&](Canvas& c) {
                         c.paint(circle(48, 48, 42), vertical(rgb(240, 96, 80), rgb(170, 30, 30), 6, 90));
                         c.paint(ring(circle(48, 48, 42), 4), rgb(255, 255, 255, 0.8f));
                         c.paint(stroke(32, 32, 64, 64, 10), rgb(255, 255, 255));
                         c.paint(stroke(64, 32, 32, 64, 10), rgb(255, 255, 255));
                     })});
    items.push_back({"icon_back.png", icon([&](Canvas& c) {
                         c.paint(circle(48, 48, 42), vertical(rgb(90, 150, 230), rgb(40, 80, 170), 6, 90));
                         c.paint(stroke(30, 48, 68, 48, 10), rgb(255, 255, 255));
                         c.paint(stroke(30, 48, 48, 30, 10), rgb(255, 255, 255));
                         c.paint(stroke(30, 48, 48, 66, 10), rgb(255, 255, 255));
                     })});
    items.push_back({"icon_plus.png", icon([&](Canvas& c) {
                         c.paint(circle(48, 48, 42), vertical(rgb(110, 210, 110), rgb(40, 140, 50), 6, 90));
                         c.paint(stroke(48, 28, 48, 68, 11), rgb(255, 255, 255));
                         c.paint(stroke(28, 48, 68, 48, 11), rgb(255, 255, 255));
                     })});
    items.push_back({"icon_lock.png", icon([&](Canvas& c) {
                         c.paint(ring(roundRect(28, 12, 68, 60, 18), 8), rgb(170, 170, 180));
                         c.paint(roundRect(18, 42, 78, 88, 8), vertical(rgb(240, 200, 90), rgb(190, 130, 30), 42, 88));
                         c.paint(circle(48, 62, 7), rgb(90, 60, 20));
                         c.paint(stroke(48, 62, 48, 76, 6), rgb(90, 60, 20));
                     })});
    // The dungeon view: the pass stars lit and unlit, the mode title plates (brighter when
    // chosen), and the scenery of its two dungeon fields: sky, a rolling strip, the ground.
    items.push_back({"../res/Common/StarLight.png", icon([&](Canvas& c) {
                         c.paint(polygon(starPoints(48, 52, 44, 19)), vertical(rgb(255, 236, 120), rgb(240, 160, 20), 8, 92));
                         c.paint(ring(polygon(starPoints(48, 52, 44, 19)), 3), rgb(160, 90, 10));
                     })});
    items.push_back({"../res/Common/StarNight.png", icon([&](Canvas& c) {
                         c.paint(polygon(starPoints(48, 52, 44, 19)), vertical(rgb(120, 120, 130), rgb(70, 70, 80), 8, 92));
                         c.paint(ring(polygon(starPoints(48, 52, 44, 19)), 3), rgb(40, 40, 50));
                     })});
    const struct {
        const char* name;
        Colour colour;
    } kModePlates[] = {{"Easy", rgb(58, 150, 78)}, {"Normal", rgb(52, 110, 200)}, {"Difficulty", rgb(190, 60, 52)}};
    static std::vector<std::string> plateNames;
    for (const auto& plate : kModePlates) {
        plateNames.push_back(std::string("../res/Text/Instance") + plate.name + ".png");
        plateNames.push_back(std::string("../res/Text/Instance") + plate.name + "Choose.png");
    }
    for (size_t i = 0; i < 3; ++i) {
        items.push_back({plateNames[i * 2].c_str(), button(darker(kModePlates[i].colour, 0.35f))});
        items.push_back({plateNames[i * 2 + 1].c_str(), button(lighter(kModePlates[i].colour, 0.2f))});
    }
    const Colour kFieldSky[2][2] = {{rgb(110, 170, 220), rgb(210, 230, 200)}, {rgb(60, 50, 90), rgb(160, 110, 120)}};
    const Colour kFieldGround[2] = {rgb(70, 130, 60), rgb(110, 80, 60)};
    static const char* const kDungeonFieldNames[2][3] = {
        {"../res/BattleBg/1.png", "../res/BattleBg/move1.png", "../res/BattleBg/stand1.png"},
        {"../res/BattleBg/2.png", "../res/BattleBg/move2.png", "../res/BattleBg/stand2.png"}};
    for (int i = 0; i < 2; ++i) {
        items.push_back({kDungeonFieldNames[i][0], background(kFieldSky[i][0], kFieldSky[i][1], kFieldGround[i], 1)});
        Canvas strip(540, 120);
        for (int h = 0; h < 6; ++h)
            strip.paint(circle(45.0f + h * 90.0f, 150.0f, 70.0f + (h % 2) * 20.0f), Colour{kFieldGround[i].r, kFieldGround[i].g, kFieldGround[i].b, 0.8f});
        items.push_back({kDungeonFieldNames[i][1], strip});
        Canvas ground(270, 60);
        ground.paint([](float, float) { return -1.0f; }, vertical(kFieldGround[i], darker(kFieldGround[i], 0.4f), 0, 60));
        items.push_back({kDungeonFieldNames[i][2], ground});
    }
    // Chapter cells of the dungeon map: the explored one framed in gold.
    items.push_back({"../res/NewUiFrame/BoxNormal.png", panel(rgb(40, 60, 90), rgb(120, 150, 190))});
    items.push_back({"../res/NewUiFrame/BoxChoose.png", panel(rgb(60, 70, 100), gold)});
    items.push_back({"bar_track.png", bar(rgb(30, 30, 36), rgb(60, 60, 70), true)});
    items.push_back({"bar_fill.png", bar(rgb(140, 230, 90), rgb(40, 150, 40), false)});
    items.push_back({"bg_login.png", background(rgb(24, 30, 84), rgb(96, 40, 110), rgb(255, 240, 200), 0)});
    items.push_back({"bg_main.png", background(rgb(120, 190, 230), rgb(200, 230, 190), rgb(60, 140, 70), 1)});
    items.push_back({"bg_battle.png", background(rgb(70, 40, 40), rgb(150, 90, 60), rgb(60, 40, 30), 2)});
    items.push_back({"checkbox_off.png", checkbox(false)});
    items.push_back({"checkbox_on.png", checkbox(true)});
    items.push_back({"mask_circle.png", icon([](Canvas& c) { c.paint(circle(48, 48, 47), rgb(255, 255, 255)); })});
    // Pictures the code names under res/ (beside the pictures folder).
    items.push_back({"../res/NewUiFrame/frame7.png", panel(rgb(30, 34, 52), rgb(200, 200, 210))});
    // Battle fields: six field colours, the smelting cave and the arena.
    const Colour fields[6][3] = {{rgb(70, 40, 40), rgb(150, 90, 60), rgb(60, 40, 30)},
                                 {rgb(40, 70, 50), rgb(100, 150, 80), rgb(40, 60, 30)},
                                 {rgb(40, 50, 90), rgb(90, 120, 170), rgb(30, 40, 70)},
                                 {rgb(80, 60, 30), rgb(190, 160, 90), rgb(90, 70, 30)},
                                 {rgb(60, 40, 80), rgb(130, 90, 150), rgb(50, 30, 60)},
                                 {rgb(30, 30, 40), rgb(90, 90, 110), rgb(40, 40, 50)}};
    static const char* const kFieldNames[6] = {"../res/BattleBg/battle1.png", "../res/BattleBg/battle2.png",
                                               "../res/BattleBg/battle3.png", "../res/BattleBg/battle4.png",
                                               "../res/BattleBg/battle5.png", "../res/BattleBg/battle6.png"};
    for (int i = 0; i < 6; ++i) items.push_back({kFieldNames[i], background(fields[i][0], fields[i][1], fields[i][2], 2)});
    items.push_back({"../res/BattleBg/battle_smelt.png", background(rgb(90, 30, 10), rgb(220, 110, 40), rgb(70, 20, 10), 2)});
    items.push_back({"../res/BattleBg/battle_pvp.png", background(rgb(20, 30, 60), rgb(160, 40, 40), rgb(30, 20, 40), 2)});
    // Portrait frames and their backgrounds in the card colours.
    static const char* const kFrameNames[6] = {"../res/ColorFrame/Frame1.png", "../res/ColorFrame/Frame2.png",
                                               "../res/ColorFrame/Frame3.png", "../res/ColorFrame/Frame4.png",
                                               "../res/ColorFrame/Frame5.png", "../res/ColorFrame/Frame6.png"};
    static const char* const kFrameBgNames[6] = {
        "../res/ColorFrame/ColorFrameBg1.png", "../res/ColorFrame/ColorFrameBg2.png", "../res/ColorFrame/ColorFrameBg3.png",
        "../res/ColorFrame/ColorFrameBg4.png", "../res/ColorFrame/ColorFrameBg5.png", "../res/ColorFrame/ColorFrameBg6.png"};
    for (int i = 0; i < 6; ++i) {
        items.push_back({kFrameNames[i], frame(frames[i])});
        items.push_back({kFrameBgNames[i], panel(darker(frames[i], 0.6f), darker(frames[i], 0.3f))});
    }
    // The portrait every look falls back to: a head and shoulders.
    items.push_back({"../lookface/1001.png", icon([&](Canvas& c) {
                         c.paint(roundRect(4, 4, 92, 92, 12), vertical(rgb(90, 110, 150), rgb(40, 50, 80), 4, 92));
                         c.paint(circle(48, 38, 18), rgb(240, 210, 170));
                         c.paint(roundRect(20, 60, 76, 96, 16), rgb(200, 80, 60));
                     })});
    // Attribute arrows of the battle panels: up in green, down in red.
    items.push_back({"arrow_up.png", icon([&](Canvas& c) {
                         c.paint(polygon({{48, 10}, {86, 56}, {62, 56}, {62, 88}, {34, 88}, {34, 56}, {10, 56}}),
                                 vertical(rgb(140, 240, 110), rgb(40, 150, 40), 10, 88));
                     })});
    items.push_back({"arrow_down.png", icon([&](Canvas& c) {
                         c.paint(polygon({{48, 86}, {86, 40}, {62, 40}, {62, 8}, {34, 8}, {34, 40}, {10, 40}}),
                                 vertical(rgb(250, 120, 100), rgb(170, 30, 30), 8, 86));
                     })});

    int frameIndex = 1;
    for (Item& item : items) {
        const std::string name = item.name ? item.name : "frame_" + std::to_string(frameIndex++) + ".png";
        const std::string path = out + "/" + name;
        const size_t nSlash = path.find_last_of('/');
        if (nSlash != std::string::npos) makeFolders(path.substr(0, nSlash));
        if (!item.picture.save(path)) {
            fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
