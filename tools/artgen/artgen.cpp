// Draws the placeholder pictures of Resources/pictures: buttons, panels, frames, icons, bars and
// backgrounds, flat shapes with soft edges, enough for a screen to be readable.
//   artgen Resources/pictures [Resources/config]
// With the data tables' folder it also draws the sprite sheets the game looks its icons up in:
// one icon per item, skill, currency and card type of the tables (a shape per kind, a colour and
// the number of the id), the goods frames, attribute and ladder marks. "main", "main2" and "text" ship
// beside the pictures folder (Resources/); the sheets a deployment downloads (items, skills,
// money, looks, top lists, activities) go to Resources/download/.
// The output is the same on every run; the pictures are kept in the repository.
#include <sys/stat.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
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

    // Copies `other` with its top left at (x, y), pixel for pixel.
    void blit(const Canvas& other, int x, int y) {
        for (int j = 0; j < other.m_h; ++j)
            for (int i = 0; i < other.m_w; ++i) {
                if (x + i < 0 || x + i >= m_w || y + j < 0 || y + j >= m_h) continue;
                m_px[static_cast<size_t>(y + j) * m_w + (x + i)] = other.m_px[static_cast<size_t>(j) * other.m_w + i];
            }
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
    // A white label keeps 3:1 or more against the whole face: a soft gradient and a faint gloss.
    c.paint(roundRect(2, 2, 238, 88, 24), vertical(lighter(base, 0.12f), darker(base, 0.12f), 2, 88));
    c.paint(ring(roundRect(2, 2, 238, 88, 24), 3), Colour{1, 1, 1, 0.55f});
    c.paint(roundRect(14, 8, 226, 34, 12), Colour{1, 1, 1, 0.08f});  // gloss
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

// A pass star, lit (gold) or unlit (grey): a loose picture of the layouts and a frame of "main2".
Canvas passStar(bool bLit) {
    return icon([bLit](Canvas& c) {
        c.paint(polygon(starPoints(48, 52, 44, 19)),
                bLit ? vertical(rgb(255, 236, 120), rgb(240, 160, 20), 8, 92) : vertical(rgb(120, 120, 130), rgb(70, 70, 80), 8, 92));
        c.paint(ring(polygon(starPoints(48, 52, 44, 19)), 3), bLit ? rgb(160, 90, 10) : rgb(40, 40, 50));
    });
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

// Every folder of the path, as needed.
void makeFolders(const std::string& folder) {
    for (size_t i = 1; i <= folder.size(); ++i)
        if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0755);
}

// --- sprite sheets ------------------------------------------------------------------------------

// A digit as seven segments in a box of w x h at (x, y), stroke t.
void digit(Canvas& c, int d, float x, float y, float w, float h, float t, const Colour& col) {
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int m = kSegments[d % 10];
    const float x0 = x + t / 2, x1 = x + w - t / 2, y0 = y + t / 2, y1 = y + h / 2, y2 = y + h - t / 2;
    const float seg[7][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x1, y2}, {x0, y2, x1, y2},
                             {x0, y1, x0, y2}, {x0, y0, x0, y1}, {x0, y1, x1, y1}};
    for (int i = 0; i < 7; ++i)
        if (m & (1 << i)) c.paint(stroke(seg[i][0], seg[i][1], seg[i][2], seg[i][3], t), col);
}

// A number centred on (cx, cy), digits of height h, dark outline under light strokes.
void number(Canvas& c, long n, float cx, float cy, float h) {
    const std::string s = std::to_string(n < 0 ? -n : n);
    const float w = h * 0.5f, gap = h * 0.18f, t = std::max(2.0f, h * 0.14f);
    const float total = static_cast<float>(s.size()) * w + static_cast<float>(s.size() - 1) * gap;
    float x = cx - total / 2;
    for (char ch : s) {
        digit(c, ch - '0', x, cy - h / 2, w, h, t + 3, rgb(0, 0, 0, 0.8f));
        digit(c, ch - '0', x, cy - h / 2, w, h, t, rgb(255, 255, 255));
        x += w + gap;
    }
}

// A colour of its own for each id.
Colour hueOf(long id) {
    const unsigned h = static_cast<unsigned>(id) * 2654435761u;
    const float a = static_cast<float>(h % 360) / 360.0f * 2 * kPi;
    return rgb(static_cast<int>(150 + 90 * std::cos(a)), static_cast<int>(150 + 90 * std::cos(a - 2.1f)),
               static_cast<int>(150 + 90 * std::cos(a + 2.1f)));
}

// The kinds of icon, each its own shape.
enum class IconKind { Item, Skill, Money, Look, Mark, Beast };

Canvas idIcon(IconKind kind, long id, long shown) {
    Canvas c(96, 96);
    const Colour base = hueOf(id + static_cast<long>(kind) * 7919);
    const Colour fill = vertical(lighter(base, 0.25f), darker(base, 0.3f), 0, 96)(0, 48);
    switch (kind) {
        case IconKind::Item:  // a flask-like rounded bag
            c.paint(roundRect(14, 22, 82, 88, 18), vertical(lighter(base, 0.3f), darker(base, 0.35f), 22, 88));
            c.paint(roundRect(34, 8, 62, 26, 6), darker(base, 0.4f));
            break;
        case IconKind::Skill:  // a diamond
            c.paint(polygon({{48, 4}, {92, 48}, {48, 92}, {4, 48}}), vertical(lighter(base, 0.3f), darker(base, 0.3f), 4, 92));
            break;
        case IconKind::Money:  // a coin
            c.paint(circle(48, 50, 42), darker(base, 0.5f));
            c.paint(circle(48, 46, 42), vertical(lighter(base, 0.35f), darker(base, 0.2f), 4, 88));
            c.paint(ring(circle(48, 46, 30), 3), Colour{1, 1, 1, 0.5f});
            break;
        case IconKind::Look:  // a head and shoulders
            c.paint(roundRect(2, 2, 94, 94, 12), darker(base, 0.55f));
            c.paint(circle(48, 36, 20), lighter(base, 0.2f));
            c.paint(roundRect(16, 60, 80, 100, 24), base);
            break;
        case IconKind::Beast:  // a horned head with eyes: a monster or a boss
            c.paint(roundRect(2, 2, 94, 94, 12), darker(base, 0.6f));
            c.paint(polygon({{18, 40}, {26, 6}, {38, 30}}), lighter(base, 0.5f));
            c.paint(polygon({{78, 40}, {70, 6}, {58, 30}}), lighter(base, 0.5f));
            c.paint(circle(48, 56, 32), base);
            c.paint(circle(36, 48, 6), rgb(255, 230, 90));
            c.paint(circle(60, 48, 6), rgb(255, 230, 90));
            break;
        case IconKind::Mark:  // a shield
            c.paint(polygon({{12, 10}, {84, 10}, {84, 50}, {48, 90}, {12, 50}}), fill);
            c.paint(ring(polygon({{12, 10}, {84, 10}, {84, 50}, {48, 90}, {12, 50}}), 3), Colour{1, 1, 1, 0.6f});
            break;
    }
    if (shown >= 0) number(c, shown % 10000, 48, 52, shown >= 1000 ? 22 : 28);
    return c;
}

// The goods frame backgrounds and edges in the card colours.
Canvas frameBackground(const Colour& c0) {
    Canvas c(128, 128);
    c.paint(roundRect(4, 4, 124, 124, 14), vertical(darker(c0, 0.45f), darker(c0, 0.7f), 4, 124));
    return c;
}

// The rows of a table file: cells split at commas, the header first.
std::vector<std::vector<std::string>> readCsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// The numbers of one column of a table (by header name), in table order, each once.
std::vector<long> column(const std::string& config, const std::string& table, const std::string& name) {
    std::vector<long> out;
    const auto rows = readCsv(config + "/" + table);
    if (rows.empty()) {
        fprintf(stderr, "artgen: no table %s/%s\n", config.c_str(), table.c_str());
        return out;
    }
    size_t idx = 0;
    while (idx < rows[0].size() && rows[0][idx] != name) ++idx;
    if (idx == rows[0].size()) {
        fprintf(stderr, "artgen: no column %s in %s\n", name.c_str(), table.c_str());
        return out;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        if (idx >= rows[r].size()) continue;
        char* end = nullptr;
        const long v = std::strtol(rows[r][idx].c_str(), &end, 10);
        if (end == rows[r][idx].c_str()) continue;
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

// Frames packed left to right in rows, written as "<name>.png" and "<name>.plist" (our atlas
// format: the picture and each frame's rectangle).
struct Sheet {
    std::string name;
    std::vector<std::pair<std::string, Canvas>> frames;
    void add(const std::string& frame, Canvas picture) {
        for (const auto& f : frames)
            if (f.first == frame) return;
        frames.emplace_back(frame, std::move(picture));
    }
};

bool writeSheet(const std::string& folder, const Sheet& sheet) {
    constexpr int kRowWidth = 1024;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    std::vector<std::pair<int, int>> places;
    for (const auto& f : sheet.frames) {
        if (x + f.second.width() > kRowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += f.second.width();
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, f.second.height());
    }
    Canvas atlas(std::max(1, width), std::max(1, y + rowHeight));
    std::ostringstream json;
    json << "{\"image\": \"" << sheet.name << ".png\", \"frames\": {";
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Canvas& pic = sheet.frames[i].second;
        atlas.blit(pic, places[i].first, places[i].second);
        json << (i ? ", " : "") << "\"" << sheet.frames[i].first << "\": [" << places[i].first << ", "
             << places[i].second << ", " << pic.width() << ", " << pic.height() << "]";
    }
    json << "}}\n";
    makeFolders(folder);
    if (!atlas.save(folder + "/" + sheet.name + ".png")) return false;
    std::ofstream out(folder + "/" + sheet.name + ".plist");
    out << json.str();
    return static_cast<bool>(out);
}

bool writeSheets(const std::string& resources, const std::string& config) {
    const Colour cardColours[6] = {rgb(200, 200, 200), rgb(91, 241, 18),  rgb(31, 213, 232),
                                   rgb(170, 18, 241),  rgb(241, 178, 26), rgb(232, 209, 51)};
    Sheet item{"item", {}}, magic{"magic", {}}, money{"money", {}}, look{"lookface", {}};
    Sheet toplist{"toplist", {}}, activity{"activity", {}}, main{"main", {}}, text{"text", {}};
    // The second sheet the login loads: the stars the card and dungeon screens set as frames.
    Sheet main2{"main2", {}};
    main2.add("res/Common/StarLight.png", passStar(true));
    main2.add("res/Common/StarNight.png", passStar(false));

    // Goods, skills and currencies are told by shape and hue; a bare id on them means nothing to a
    // player, so none is drawn.
    for (long icon : column(config, "item_type.csv", "icon"))
        item.add("item/" + std::to_string(icon) + ".png", idIcon(IconKind::Item, icon, -1));
    item.add("item/10001.png", idIcon(IconKind::Item, 10001, -1));
    item.add("item/100001.png", idIcon(IconKind::Item, 100001, -1));

    for (long icon : column(config, "magic_type.csv", "icon"))
        magic.add("magic/" + std::to_string(icon) + ".png", idIcon(IconKind::Skill, icon, -1));
    for (long icon : {1L, 101L}) magic.add("magic/" + std::to_string(icon) + ".png", idIcon(IconKind::Skill, icon, -1));
    // The five card attributes' icons of the strengthen and star-up screens (200 + attribute).
    for (long icon = 201; icon <= 205; ++icon)
        magic.add("magic/" + std::to_string(icon) + ".png", idIcon(IconKind::Skill, icon, -1));

    for (long type : column(config, "money_info.csv", "type"))
        money.add("res/BaseMoney/" + std::to_string(type) + ".png", idIcon(IconKind::Money, type, -1));
    money.add("res/BaseMoney/501.png", idIcon(IconKind::Money, 501, -1));
    money.add("res/BaseMoney/Ghost.png", idIcon(IconKind::Money, 0, -1));

    for (long type : column(config, "poker_type.csv", "type"))
        look.add("lookface/" + std::to_string(type) + ".png", idIcon(IconKind::Look, type, type));
    look.add("lookface/1001.png", idIcon(IconKind::Look, 1001, 1001));
    // Monsters and bosses show their own faces: a battle's portrait is the monster's id.
    for (long id : column(config, "monster_type.csv", "id"))
        look.add("lookface/" + std::to_string(id) + ".png", idIcon(IconKind::Beast, id, -1));

    for (long k = 1; k <= 12; ++k) {
        toplist.add("toplist/Text_" + std::to_string(k) + ".png", idIcon(IconKind::Mark, 300 + k, k));
        toplist.add("toplist/Icon_" + std::to_string(k) + ".png", idIcon(IconKind::Mark, 400 + k, k));
    }
    for (long id : column(config, "activities.csv", "id"))
        activity.add("activity/Icon_" + std::to_string(id) + ".png", idIcon(IconKind::Mark, 500 + id, id));
    activity.add("activity/Icon_1.png", idIcon(IconKind::Mark, 501, 1));
    // The events list draws an activity's icon by its type.
    for (long type : column(config, "activities.csv", "type"))
        activity.add("activity/Icon_" + std::to_string(type) + ".png", idIcon(IconKind::Mark, 500 + type, type));

    // Goods frames: background and edge by card colour, the empty and locked slots, the made weapon.
    main.add("res/ColorFrame/Frame.png", frame(rgb(200, 200, 200)));
    for (int i = 0; i < 6; ++i) {
        main.add("res/ColorFrame/Frame" + std::to_string(i + 1) + ".png", frame(cardColours[i]));
        main.add("res/ColorFrame/ColorFrameBg" + std::to_string(i + 1) + ".png", frameBackground(cardColours[i]));
    }
    main.add("res/ColorFrame/FrameRed.png", frame(rgb(220, 50, 40)));
    main.add("res/ColorFrame/ColorFrameBgEmpty.png", frameBackground(rgb(90, 90, 96)));
    main.add("res/ColorFrame/ColorFrameLock.png", icon([](Canvas& c) {
                 c.paint(roundRect(4, 4, 92, 92, 12), rgb(40, 40, 46, 0.85f));
                 c.paint(ring(roundRect(34, 20, 62, 52, 12), 5), rgb(220, 220, 220));
                 c.paint(roundRect(26, 44, 70, 78, 6), rgb(220, 200, 120));
             }));
    main.add("res/ColorFrame/EquipFrameBg.png", frameBackground(rgb(200, 80, 60)));
    main.add("res/ColorFrame/MagicFrameBg.png", frameBackground(rgb(70, 70, 90)));
    for (long a = 0; a <= 12; ++a)
        main.add("res/AttrIcon/" + std::to_string(a) + ".png", idIcon(IconKind::Mark, 600 + a, a));
    for (long f = 0; f <= 3; ++f)
        main.add("res/PokerHeart/HeartFloor_" + std::to_string(f) + ".png", idIcon(IconKind::Mark, 700 + f, f));
    const std::vector<long> groups = column(config, "ladder_group_type.csv", "type");
    for (long g : groups) {
        main.add("res/Ladder/Ladder_" + std::to_string(g) + ".png", idIcon(IconKind::Mark, 800 + g, g));
        text.add("res/Text/Ladder/" + std::to_string(g) + ".png", idIcon(IconKind::Mark, 900 + g, g));
    }
    main.add("res/Ladder/Ladder_1.png", idIcon(IconKind::Mark, 801, 1));
    text.add("res/Text/Ladder/1.png", idIcon(IconKind::Mark, 901, 1));
    main.add("res/Guide/target.png", icon([](Canvas& c) {
                 c.paint(ring(circle(48, 48, 40), 6), rgb(255, 220, 60));
                 c.paint(circle(48, 48, 8), rgb(255, 220, 60));
             }));
    main.add("res/Common/GrowFruit.png", icon([](Canvas& c) {
                 c.paint(circle(48, 54, 34), vertical(rgb(255, 140, 90), rgb(200, 40, 40), 20, 88));
                 c.paint(stroke(48, 22, 60, 8, 6), rgb(60, 140, 50));
             }));

    // Page dots of paged screens: the shown page lit, the others dim.
    main.add("res/Common/PageSelect.png", icon([](Canvas& c) { c.paint(circle(48, 48, 30), rgb(255, 220, 120)); }));
    main.add("res/Common/PageUnSelect.png", icon([](Canvas& c) { c.paint(circle(48, 48, 24), rgb(120, 120, 130)); }));
    // The leader's twelve weapons, the caption marks of its carry button and the two looks of a
    // pop-up's choice button (chosen, not chosen).
    for (long w = 1; w <= 12; ++w)
        main.add("res/BossWeapon/BossWeapon_" + std::to_string(w) + ".png", idIcon(IconKind::Skill, 1000 + w, w));
    // The card chooser's title plate: a card with a tick on it.
    text.add("res/Text/ChoosePoker.png", icon([](Canvas& c) {
                 c.paint(ring(roundRect(24, 8, 72, 88, 8), 6), rgb(255, 255, 255));
                 c.paint(stroke(34, 50, 46, 64, 9), rgb(255, 220, 120));
                 c.paint(stroke(46, 64, 64, 34, 9), rgb(255, 220, 120));
             }));
    text.add("res/TextBtn/Change.png", icon([](Canvas& c) {
                 c.paint(polygon({{14, 36}, {58, 36}, {58, 16}, {88, 48}, {58, 80}, {58, 60}, {14, 60}}), rgb(255, 255, 255));
             }));
    // A taken black-market offer's caption: a tick.
    text.add("res/TextBtn/Finish.png", icon([](Canvas& c) {
                 c.paint(stroke(18, 50, 40, 72, 12), rgb(255, 255, 255));
                 c.paint(stroke(40, 72, 80, 24, 12), rgb(255, 255, 255));
             }));
    text.add("res/TextBtn/Weapon.png", icon([](Canvas& c) {
                 c.paint(stroke(16, 50, 40, 74, 12), rgb(255, 255, 255));
                 c.paint(stroke(40, 74, 82, 24, 12), rgb(255, 255, 255));
             }));
    // The mailbox's row captions: an open envelope (read a letter) and a hand taking a box (take a gift).
    text.add("res/TextBtn/Look.png", icon([](Canvas& c) {
                 c.paint(roundRect(12, 30, 84, 80, 6), rgb(255, 255, 255));
                 c.paint(polygon({{12, 32}, {48, 8}, {84, 32}}), rgb(230, 230, 230));
                 c.paint(polygon({{14, 32}, {48, 58}, {82, 32}}), rgb(150, 150, 160));
             }));
    text.add("res/TextBtn/LookAccept.png", icon([](Canvas& c) {
                 c.paint(roundRect(26, 10, 70, 48, 4), rgb(255, 220, 90));
                 c.paint(stroke(48, 10, 48, 48, 6), rgb(220, 60, 50));
                 c.paint(roundRect(10, 56, 86, 86, 14), rgb(255, 255, 255));
             }));
    // The events' button captions: a coin going in (top up), a hand taking a gift (claim) and a
    // tick (claimed).
    text.add("res/TextBtn/Pay.png", icon([](Canvas& c) {
                 c.paint(circle(48, 56, 30), vertical(rgb(255, 230, 110), rgb(220, 160, 30), 26, 86));
                 c.paint(ring(circle(48, 56, 30), 4), rgb(160, 110, 20));
                 c.paint(polygon({{36, 8}, {60, 8}, {60, 20}, {70, 20}, {48, 36}, {26, 20}, {36, 20}}), rgb(255, 255, 255));
             }));
    text.add("res/TextBtn/Get.png", icon([](Canvas& c) {
                 c.paint(roundRect(20, 14, 76, 56, 6), rgb(255, 110, 90));
                 c.paint(roundRect(42, 14, 54, 56, 2), rgb(255, 230, 120));
                 c.paint(roundRect(10, 60, 86, 86, 12), rgb(255, 255, 255));
             }));
    text.add("res/TextBtn/Finish.png", icon([](Canvas& c) {
                 c.paint(circle(48, 48, 40), rgb(70, 170, 90));
                 c.paint(stroke(26, 50, 42, 66, 9), rgb(255, 255, 255));
                 c.paint(stroke(42, 66, 72, 30, 9), rgb(255, 255, 255));
             }));
    // The rarity plates of the card detail (the colour with its number) and the origin flags of
    // the card types.
    for (int i = 0; i < 6; ++i)
        text.add("res/TextBtn/Color" + std::to_string(i + 1) + ".png", icon([&](Canvas& c) {
                     c.paint(roundRect(6, 14, 90, 82, 14), vertical(lighter(cardColours[i], 0.2f), darker(cardColours[i], 0.3f), 14, 82));
                     c.paint(ring(roundRect(6, 14, 90, 82, 14), 3), darker(cardColours[i], 0.6f));
                     number(c, i + 1, 48, 48, 40);
                 }));
    for (long id : column(config, "poker_type.csv", "come_from_id"))
        main.add("res/Flag/" + std::to_string(id) + ".png", icon([id](Canvas& c) {
                     c.paint(stroke(18, 10, 18, 88, 6), rgb(150, 110, 60));
                     c.paint(polygon({{21, 12}, {84, 24}, {21, 54}}), hueOf(1100 + id));
                     number(c, id, 44, 30, 18);
                 }));
    // The ranking medals of places 1 to 3: gold, silver and bronze, with the place.
    const Colour medals[3] = {rgb(240, 196, 60), rgb(196, 200, 210), rgb(200, 128, 70)};
    for (int r = 1; r <= 3; ++r)
        main.add("res/Common/Rank_" + std::to_string(r) + ".png", icon([&](Canvas& c) {
                     const Colour m = medals[r - 1];
                     c.paint(circle(48, 50, 42), darker(m, 0.5f));
                     c.paint(circle(48, 46, 42), vertical(lighter(m, 0.35f), darker(m, 0.2f), 4, 88));
                     c.paint(ring(circle(48, 46, 32), 3), Colour{1, 1, 1, 0.55f});
                     number(c, r, 48, 46, 36);
                 }));
    main.add("res/NewUiFrame/btn1.png", button(rgb(40, 132, 58)));
    // The other of two choices, and a furnace button that works: blue, not a disabled grey.
    main.add("res/NewUiFrame/btn2.png", button(rgb(60, 110, 190)));
    // The like mark of a comment: a full heart when the player likes it, an outline otherwise;
    // the comment board's title plates: a speech bubble with a tower (dungeon) or a card.
    const std::vector<std::pair<float, float>> heart = {{48, 84}, {14, 50}, {10, 32}, {20, 16}, {36, 14},
                                                        {48, 26}, {60, 14}, {76, 16}, {86, 32}, {82, 50}};
    main.add("res/Common/Good.png", icon([&](Canvas& c) {
                 c.paint(polygon(heart), vertical(rgb(255, 120, 120), rgb(200, 30, 50), 14, 84));
                 c.paint(ring(polygon(heart), 3), rgb(120, 10, 30));
             }));
    main.add("res/Common/GoodCancel.png", icon([&](Canvas& c) {
                 c.paint(polygon(heart), rgb(70, 70, 80, 0.6f));
                 c.paint(ring(polygon(heart), 5), rgb(200, 200, 210));
             }));
    const auto strategyPlate = [](const Colour& base, bool bDungeon) {
        Canvas c(360, 96);
        c.paint(roundRect(2, 4, 358, 92, 30), vertical(lighter(base, 0.3f), darker(base, 0.25f), 4, 92));
        c.paint(ring(roundRect(2, 4, 358, 92, 30), 3), Colour{1, 1, 1, 0.6f});
        const auto bubble = roundRect(126, 14, 234, 70, 18);
        c.paint(bubble, rgb(250, 246, 230));
        c.paint(polygon({{150, 66}, {170, 66}, {146, 86}}), rgb(250, 246, 230));
        if (bDungeon) {  // a tower with battlements
            c.paint(polygon({{160, 62}, {160, 30}, {166, 30}, {166, 24}, {174, 24}, {174, 30}, {186, 30}, {186, 24},
                             {194, 24}, {194, 30}, {200, 30}, {200, 62}}),
                    darker(base, 0.3f));
            c.paint(roundRect(174, 46, 186, 62, 5), rgb(250, 246, 230));
        } else {  // a card with a corner mark
            c.paint(roundRect(164, 20, 196, 64, 5), darker(base, 0.3f));
            c.paint(circle(180, 42, 8), rgb(250, 246, 230));
        }
        return c;
    };
    text.add("res/Text/InstanceStrategySay.png", strategyPlate(rgb(52, 110, 200), true));
    text.add("res/Text/PokerStrategySay.png", strategyPlate(rgb(150, 80, 180), false));
    // The friend gift icon: a parcel with an arrow out (a gift to send) or in (a gift to take).
    const auto giftIcon = [](const Colour& box, bool bSend) {
        return icon([=](Canvas& c) {
            c.paint(roundRect(14, 34, 70, 86, 6), vertical(lighter(box, 0.2f), darker(box, 0.25f), 34, 86));
            c.paint(roundRect(10, 26, 74, 40, 4), darker(box, 0.1f));
            c.paint(roundRect(36, 26, 48, 86, 2), rgb(255, 230, 120));
            const std::vector<std::pair<float, float>> up = {{82, 10}, {94, 28}, {86, 28}, {86, 52}, {78, 52}, {78, 28}, {70, 28}};
            const std::vector<std::pair<float, float>> down = {{82, 52}, {94, 34}, {86, 34}, {86, 10}, {78, 10}, {78, 34}, {70, 34}};
            c.paint(polygon(bSend ? up : down), rgb(255, 255, 255));
        });
    };
    main.add("res/Friend/FriendGiftSend.png", giftIcon(rgb(220, 80, 70), true));
    main.add("res/Friend/FriendGiftRecv.png", giftIcon(rgb(60, 170, 90), false));
    // The stands of the player details' card places: stone for the ordinary cards, gold for the
    // types from 6000 on.
    const auto table = [](const Colour& top) {
        Canvas c(140, 56);
        const auto ellipse = [](float cx, float cy, float rx, float ry) {
            return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry); };
        };
        c.paint(ellipse(70, 32, 66, 22), darker(top, 0.45f));
        c.paint(ellipse(70, 26, 64, 20), vertical(lighter(top, 0.25f), darker(top, 0.15f), 6, 46));
        c.paint(ring(ellipse(70, 26, 64, 20), 2), lighter(top, 0.5f));
        return c;
    };
    main.add("res/Common/Table1.png", table(rgb(130, 130, 140)));
    main.add("res/Common/Table2.png", table(rgb(210, 170, 60)));
    // The settings' switches: a green knob to the right while on, a grey one to the left while off.
    const auto toggle = [](bool bOn) {
        Canvas c(160, 80);
        c.paint(roundRect(4, 8, 156, 72, 32), bOn ? vertical(rgb(90, 200, 100), rgb(40, 140, 60), 8, 72)
                                                   : vertical(rgb(150, 150, 156), rgb(96, 96, 104), 8, 72));
        c.paint(ring(roundRect(4, 8, 156, 72, 32), 3), Colour{1, 1, 1, 0.5f});
        c.paint(circle(bOn ? 118 : 42, 40, 26), rgb(250, 250, 245));
        return c;
    };
    main.add("res/Common/CheckOn.png", toggle(true));
    main.add("res/Common/CheckOff.png", toggle(false));
    // The feedback question's button captions: a tick (close after reading) and an arrow that
    // turns back (send the answer).
    text.add("res/TextBtn/Ok.png", icon([](Canvas& c) {
                 c.paint(stroke(20, 50, 40, 72, 12), rgb(255, 255, 255));
                 c.paint(stroke(40, 72, 78, 24, 12), rgb(255, 255, 255));
             }));
    text.add("res/TextBtn/SendBack.png", icon([](Canvas& c) {
                 c.paint(polygon({{10, 40}, {42, 12}, {42, 28}, {86, 28}, {86, 76}, {70, 76}, {70, 52}, {42, 52}, {42, 68}}),
                         rgb(255, 255, 255));
             }));

    bool ok = true;
    for (const Sheet* s : {&main, &main2, &text}) ok = writeSheet(resources, *s) && ok;
    for (const Sheet* s : {&item, &magic, &money, &look, &toplist, &activity})
        ok = writeSheet(resources + "/download", *s) && ok;
    // The portraits also as files of their own, for the screens that load a look by its file
    // (the battle's side panels); the fallback look keeps its own picture.
    makeFolders(resources + "/lookface");
    for (const auto& frame : look.frames)
        if (frame.first != "lookface/1001.png") ok = frame.second.save(resources + "/" + frame.first) && ok;
    return ok;
}

}  // namespace

// The pictures of goods icons and bag cells, under the names the game asks for (the colour frames
// and backgrounds, the fallback currency and item icons, the card-fragment icon, the attribute
// icons). `root` is the resource folder the game finds them in.
bool drawGoodsPictures(const std::string& root, const Colour frames[6]) {
    struct Named {
        std::string name;
        Canvas picture;
    };
    std::vector<Named> items;
    for (int i = 0; i < 6; ++i) {
        Canvas bg(128, 128);
        bg.paint(roundRect(4, 4, 124, 124, 14), vertical(darker(frames[i], 0.35f), darker(frames[i], 0.7f), 4, 124));
        items.push_back({"res/ColorFrame/ColorFrameBg" + std::to_string(i + 1) + ".png", bg});
        items.push_back({"res/ColorFrame/Frame" + std::to_string(i + 1) + ".png", frame(frames[i])});
    }
    items.push_back({"res/ColorFrame/Frame.png", frame(rgb(120, 120, 128))});
    Canvas empty(128, 128);
    empty.paint(roundRect(4, 4, 124, 124, 14), rgb(48, 50, 62));
    items.push_back({"res/ColorFrame/ColorFrameBgEmpty.png", empty});
    Canvas lock = empty;
    lock.paint(ring(roundRect(44, 26, 84, 74, 18), 8), rgb(170, 170, 180));
    lock.paint(roundRect(34, 56, 94, 102, 8), vertical(rgb(240, 200, 90), rgb(190, 130, 30), 56, 102));
    lock.paint(circle(64, 76, 7), rgb(90, 60, 20));
    items.push_back({"res/ColorFrame/ColorFrameLock.png", lock});
    items.push_back({"res/BaseMoney/501.png", icon([&](Canvas& c) {
                         c.paint(circle(48, 50, 40), rgb(150, 100, 20));
                         c.paint(circle(48, 46, 40), vertical(rgb(255, 226, 110), rgb(214, 150, 30), 6, 86));
                         c.paint(ring(circle(48, 46, 28), 4), rgb(180, 120, 20, 0.8f));
                     })});
    // A card fragment: a torn card.
    items.push_back({"res/BaseMoney/Ghost.png", icon([&](Canvas& c) {
                         c.paint(polygon({{22, 10}, {74, 10}, {74, 60}, {58, 70}, {66, 86}, {22, 86}}),
                                 vertical(rgb(240, 230, 255), rgb(170, 140, 230), 10, 86));
                         c.paint(ring(polygon({{22, 10}, {74, 10}, {74, 60}, {58, 70}, {66, 86}, {22, 86}}), 3),
                                 rgb(90, 60, 150));
                         c.paint(circle(48, 40, 12), rgb(120, 90, 200));
                     })});
    // A potion: the fallback item icon.
    items.push_back({"item/10001.png", icon([&](Canvas& c) {
                         c.paint(roundRect(40, 8, 56, 30, 3), rgb(150, 110, 70));
                         c.paint(circle(48, 60, 30), vertical(rgb(140, 240, 140), rgb(30, 140, 60), 30, 90));
                         c.paint(ring(circle(48, 60, 30), 3), rgb(20, 80, 40));
                         c.paint(circle(38, 50, 7), Colour{1, 1, 1, 0.5f});
                     })});
    // Attributes 1 attack, 2 defence, 3 dodge, 4 critical, 5 luck.
    items.push_back({"res/AttrIcon/1.png", icon([&](Canvas& c) {
                         c.paint(stroke(24, 72, 72, 24, 10), rgb(220, 220, 230));
                         c.paint(stroke(22, 52, 44, 74, 8), rgb(150, 100, 40));
                     })});
    items.push_back({"res/AttrIcon/2.png", icon([&](Canvas& c) {
                         c.paint(polygon({{48, 8}, {82, 20}, {76, 60}, {48, 88}, {20, 60}, {14, 20}}),
                                 vertical(rgb(120, 170, 240), rgb(40, 80, 170), 8, 88));
                     })});
    items.push_back({"res/AttrIcon/3.png", icon([&](Canvas& c) {
                         c.paint(polygon({{20, 70}, {70, 20}, {76, 30}, {34, 78}}), rgb(120, 230, 200));
                         c.paint(polygon({{30, 50}, {60, 20}, {64, 26}, {38, 56}}), rgb(80, 190, 160));
                     })});
    items.push_back({"res/AttrIcon/4.png", icon([&](Canvas& c) {
                         c.paint(polygon({{14, 74}, {18, 26}, {34, 48}, {48, 18}, {62, 48}, {78, 26}, {82, 74}}),
                                 vertical(rgb(255, 220, 90), rgb(220, 140, 20), 18, 74));
                     })});
    items.push_back({"res/AttrIcon/5.png", icon([&](Canvas& c) {
                         for (auto [x, y] : {std::pair<float, float>{34, 36}, {62, 36}, {34, 62}, {62, 62}})
                             c.paint(circle(x, y, 16), rgb(80, 200, 80));
                         c.paint(stroke(48, 52, 56, 88, 5), rgb(60, 140, 50));
                     })});
    for (Named& item : items) {
        const std::string path = root + "/" + item.name;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (!item.picture.save(path)) {
            fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return false;
        }
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: %s <pictures folder> [<data tables folder>]\n", argv[0]);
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
    items.push_back({"btn_green.png", button(rgb(40, 132, 58))});
    items.push_back({"btn_red.png", button(rgb(206, 64, 58))});
    items.push_back({"btn_yellow.png", button(rgb(182, 114, 8))});
    items.push_back({"btn_grey.png", button(rgb(120, 120, 126))});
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
    // The main scene's side buttons: one short glyph each, in a light shade of the amber button,
    // so that the buttons are told apart by shape before their labels are read.
    const Colour glyph = rgb(255, 238, 196);
    const Colour cut = rgb(150, 92, 6);  // the button's own amber, for holes in a glyph
    items.push_back({"side_achievement.png", icon([&](Canvas& c) {  // a cup
                         c.paint(polygon({{22, 14}, {74, 14}, {68, 46}, {48, 58}, {28, 46}}), glyph);
                         c.paint(ring(circle(22, 28, 12), 5), glyph);
                         c.paint(ring(circle(74, 28, 12), 5), glyph);
                         c.paint(stroke(48, 56, 48, 74, 9), glyph);
                         c.paint(roundRect(28, 72, 68, 84, 4), glyph);
                     })});
    items.push_back({"side_activity.png", icon([&](Canvas& c) {  // a flag
                         c.paint(stroke(24, 10, 24, 88, 7), glyph);
                         c.paint(polygon({{26, 12}, {80, 24}, {26, 50}}), glyph);
                     })});
    items.push_back({"side_black.png", icon([&](Canvas& c) {  // a tied bag
                         c.paint(circle(48, 60, 28), glyph);
                         c.paint(polygon({{34, 14}, {62, 14}, {54, 34}, {42, 34}}), glyph);
                         c.paint(stroke(36, 34, 60, 34, 5), cut);
                     })});
    items.push_back({"side_card.png", icon([&](Canvas& c) {  // two cards fanned
                         c.paint(roundRect(16, 18, 56, 78, 6), glyph);
                         c.paint(ring(roundRect(38, 14, 80, 80, 6), 5), glyph);
                         c.paint(roundRect(44, 20, 74, 74, 3), rgb(255, 238, 196, 0.5f));
                     })});
    items.push_back({"side_notify.png", icon([&](Canvas& c) {  // a bell
                         c.paint(polygon({{48, 12}, {70, 30}, {74, 66}, {84, 74}, {12, 74}, {22, 66}, {26, 30}}), glyph);
                         c.paint(circle(48, 82, 8), glyph);
                     })});
    items.push_back({"side_pay.png", icon([&](Canvas& c) {  // a gem
                         c.paint(polygon({{48, 86}, {12, 38}, {28, 14}, {68, 14}, {84, 38}}), glyph);
                         c.paint(stroke(12, 38, 84, 38, 3), cut);
                     })});
    items.push_back({"side_setup.png", icon([&](Canvas& c) {  // a gear
                         for (int i = 0; i < 8; ++i) {
                             const float a = static_cast<float>(i) * kPi / 4;
                             c.paint(stroke(48 + 22 * std::cos(a), 48 + 22 * std::sin(a), 48 + 38 * std::cos(a),
                                            48 + 38 * std::sin(a), 12),
                                     glyph);
                         }
                         c.paint(ring(circle(48, 48, 22), 12), glyph);
                     })});
    items.push_back({"side_shop.png", icon([&](Canvas& c) {  // a cart
                         c.paint(stroke(8, 18, 22, 18, 6), glyph);
                         c.paint(polygon({{20, 26}, {86, 26}, {76, 60}, {30, 60}}), glyph);
                         c.paint(circle(34, 76, 8), glyph);
                         c.paint(circle(70, 76, 8), glyph);
                     })});
    items.push_back({"side_vip.png", icon([&](Canvas& c) {  // a crown
                         c.paint(polygon({{12, 30}, {32, 50}, {48, 16}, {64, 50}, {84, 30}, {76, 76}, {20, 76}}), glyph);
                     })});
    items.push_back({"side_job.png", icon([&](Canvas& c) {  // a sword
                         c.paint(polygon({{70, 10}, {86, 10}, {86, 26}, {40, 72}, {24, 56}}), glyph);
                         c.paint(stroke(18, 50, 46, 78, 8), glyph);
                         c.paint(stroke(30, 66, 12, 84, 9), glyph);
                     })});
    items.push_back({"side_mail.png", icon([&](Canvas& c) {  // an envelope
                         c.paint(roundRect(10, 22, 86, 76, 5), glyph);
                         c.paint(stroke(12, 24, 48, 52, 5), cut);
                         c.paint(stroke(84, 24, 48, 52, 5), cut);
                     })});
    items.push_back({"side_friend.png", icon([&](Canvas& c) {  // two heads and shoulders
                         c.paint(circle(34, 32, 14), glyph);
                         c.paint(circle(34, 84, 28), glyph);
                         c.paint(ring(circle(64, 36, 12), 5), glyph);
                         c.paint(ring(circle(64, 86, 24), 5), glyph);
                     })});
    items.push_back({"side_sign.png", icon([&](Canvas& c) {  // a calendar page with a tick
                         c.paint(roundRect(12, 18, 84, 84, 6), glyph);
                         c.paint(roundRect(12, 18, 84, 32, 3), rgb(230, 200, 150));
                         c.paint(stroke(28, 10, 28, 26, 6), glyph);
                         c.paint(stroke(68, 10, 68, 26, 6), glyph);
                         c.paint(stroke(30, 56, 44, 70, 7), cut);
                         c.paint(stroke(44, 70, 68, 44, 7), cut);
                     })});
    items.push_back({"side_toplist.png", icon([&](Canvas& c) {  // a podium of three bars
                         c.paint(roundRect(10, 46, 34, 86, 3), glyph);
                         c.paint(roundRect(36, 18, 60, 86, 3), glyph);
                         c.paint(roundRect(62, 34, 86, 86, 3), glyph);
                     })});
    // The dungeon view: the pass stars lit and unlit, the mode title plates (brighter when
    // chosen), and the scenery of its two dungeon fields: sky, a rolling strip, the ground.
    items.push_back({"../res/Common/StarLight.png", passStar(true)});
    items.push_back({"../res/Common/StarNight.png", passStar(false)});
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
    // The on/off switches of the friends pop-up and the message wall.
    items.push_back({"../res/Common/CheckOff.png", checkbox(false)});
    items.push_back({"../res/Common/CheckOn.png", checkbox(true)});
    items.push_back({"mask_circle.png", icon([](Canvas& c) { c.paint(circle(48, 48, 47), rgb(255, 255, 255)); })});
    // One particle of the effects: white light fading out from the middle (tinted when drawn).
    items.push_back({"particle_dot.png", [] {
                         Canvas c(32, 32);
                         c.paint(circle(16, 16, 15), [](float x, float y) {
                             const float t = std::max(0.0f, 1.0f - std::hypot(x - 16, y - 16) / 15.0f);
                             return Colour{1, 1, 1, t * t};
                         });
                         return c;
                     }()});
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
    // Skill banners of the cut-in, by the skill's icon, and the plate behind a miss.
    static const char* const kMagicNames[5] = {"../res/Common/Magic101.png", "../res/Common/Magic102.png",
                                               "../res/Common/Magic103.png", "../res/Common/Magic104.png",
                                               "../res/Common/Magic300.png"};
    const Colour magics[5] = {rgb(220, 90, 40), rgb(60, 150, 230), rgb(230, 200, 40), rgb(70, 190, 90), rgb(170, 70, 220)};
    for (int i = 0; i < 5; ++i) items.push_back({kMagicNames[i], button(magics[i])});
    items.push_back({"../res/Battle/Miss.png", button(rgb(110, 110, 120))});
    // The portrait every look falls back to: a head and shoulders.
    items.push_back({"../lookface/1001.png", icon([&](Canvas& c) {
                         c.paint(roundRect(4, 4, 92, 92, 12), vertical(rgb(90, 110, 150), rgb(40, 50, 80), 4, 92));
                         c.paint(circle(48, 38, 18), rgb(240, 210, 170));
                         c.paint(roundRect(20, 60, 76, 96, 16), rgb(200, 80, 60));
                     })});
    // Attribute arrows of the battle panels: up in green, down in red; the growth transfer's
    // preview arrows (a value grows, a value does not) look the same.
    const Canvas arrowUp = icon([&](Canvas& c) {
        c.paint(polygon({{48, 10}, {86, 56}, {62, 56}, {62, 88}, {34, 88}, {34, 56}, {10, 56}}),
                vertical(rgb(140, 240, 110), rgb(40, 150, 40), 10, 88));
    });
    const Canvas arrowDown = icon([&](Canvas& c) {
        c.paint(polygon({{48, 86}, {86, 40}, {62, 40}, {62, 8}, {34, 8}, {34, 40}, {10, 40}}),
                vertical(rgb(250, 120, 100), rgb(170, 30, 30), 8, 86));
    });
    items.push_back({"arrow_up.png", arrowUp});
    items.push_back({"arrow_down.png", arrowDown});
    items.push_back({"../res/Common/Arrow3.png", arrowUp});
    items.push_back({"../res/Common/Arrow4.png", arrowDown});
    // The world challenge and the ladder: the result plates of a logged fight (a gold cup for the winner, a grey
    // cross for the loser) and the rank change arrows.
    items.push_back({"../res/Challenge/Win.png", icon([&](Canvas& c) {
                         c.paint(roundRect(4, 18, 92, 78, 16), vertical(rgb(255, 226, 110), rgb(214, 150, 30), 18, 78));
                         c.paint(ring(roundRect(4, 18, 92, 78, 16), 3), rgb(150, 100, 20));
                         c.paint(polygon({{30, 30}, {66, 30}, {60, 52}, {36, 52}}), rgb(255, 255, 255));
                         c.paint(stroke(48, 52, 48, 62, 6), rgb(255, 255, 255));
                         c.paint(roundRect(36, 60, 60, 68, 3), rgb(255, 255, 255));
                     })});
    items.push_back({"../res/Challenge/Faild.png", icon([&](Canvas& c) {
                         c.paint(roundRect(4, 18, 92, 78, 16), vertical(rgb(150, 150, 160), rgb(90, 90, 100), 18, 78));
                         c.paint(ring(roundRect(4, 18, 92, 78, 16), 3), rgb(50, 50, 60));
                         c.paint(stroke(36, 34, 60, 62, 8), rgb(230, 230, 235));
                         c.paint(stroke(60, 34, 36, 62, 8), rgb(230, 230, 235));
                     })});
    items.push_back({"../res/Common/effect_up.png", arrowUp});
    items.push_back({"../res/Common/effect_down.png", arrowDown});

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
    // The goods pictures the code names as files, then the sprite sheets drawn from the tables.
    if (argc == 3 && !drawGoodsPictures(out + "/..", frames)) return 1;
    if (argc == 3 && !writeSheets(out + "/..", argv[2])) {
        fprintf(stderr, "artgen: cannot write the sprite sheets: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
