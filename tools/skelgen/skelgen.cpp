// Writes the sample skeletons of Resources/skeleton: for each one its atlas, its picture (every
// region a flat colour with a dark border, some with a lettered title) and its skeleton file
// with the bones, slots and animations (motion and events) the game plays.
//   skelgen Resources/skeleton
// The file format is described in Resources/skeleton/README.md.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 255 and carry no alpha; opacity is a separate argument of fillRect.
struct Rgb {
    Uint8 r, g, b;
};

// One named rectangle of an atlas. The name goes into the atlas file and is what a slot's
// attachment refers to. Width and height should be above 4, because writePicture takes a 2 pixel
// border off each side.
struct Region {
    std::string name;
    int w, h;
    Rgb fill;
    std::string label;  // capital letters drawn across the region, "" for none
    Rgb ink{40, 40, 40};
    // place() tests only x to tell whether the position is fixed, so x and y have to be given
    // together. Fixed regions are not checked for overlap; their coordinates must be chosen so
    // that they keep clear of each other.
    int x = -1, y = -1;  // a fixed place in the picture; -1 lays it out after the others
};

// --- pictures ---------------------------------------------------------------------------------

// Capital letters 5 wide and 7 high, row after row, '#' lit.
const char* glyph(char c) {
    // Each string holds exactly 35 characters without separators, so the pixel at column gx of row
    // gy is character gy * 5 + gx. A new glyph needs its trailing spaces too, or drawLabel reads
    // past the string's end.
    switch (c) {
        case 'A': return " ### #   ##   #######   ##   ##   #";
        case 'C': return " #####    #    #    #    #     ####";
        case 'D': return "#### #   ##   ##   ##   ##   ##### ";
        case 'E': return "######    #    #### #    #    #####";
        case 'F': return "######    #    #### #    #    #    ";
        case 'G': return " #####    #    # ####   ##   # ####";
        case 'H': return "#   ##   ##   #######   ##   ##   #";
        case 'I': return "#####  #    #    #    #    #  #####";
        case 'O': return " ### #   ##   ##   ##   ##   # ### ";
        case 'R': return "#### #   ##   ##### # #  #  # #   #";
        case 'T': return "#####  #    #    #    #    #    #  ";
        case 'V': return "#   ##   ##   ##   # # #  # #   #  ";
        case 'Y': return "#   ##   # # #   #    #    #    #  ";
        // Only the letters of FIGHT, VICTORY and DEFEAT are drawn here. A new title with another
        // letter needs its case added, otherwise that letter comes out as a gap.
        default: return nullptr;
    }
}

// SDL_FillRect overwrites pixels, alpha included, and does not blend. Later calls therefore
// replace earlier ones, which the border, fill and label order relies on. Parts outside the
// surface are clipped.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, Rgb c, Uint8 a = 255) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, a));
}

// The label centred in the region, as large as fits, with a one-cell dark shadow.
void drawLabel(SDL_Surface* s, int x0, int y0, const Region& region) {
    const int n = static_cast<int>(region.label.size());
    if (n == 0) return;
    // A letter takes 6 cells across, 5 lit and 1 gap, and 8 down, with 8 pixels kept back for
    // margins. FIGHT on 320 x 80 gives min(312 / 30, 72 / 8) = min(10, 9) = 9. The lower limit of
    // 1 keeps tiny regions from getting a cell of zero, though the text may then overrun the
    // region.
    const int cell = std::max(1, std::min((region.w - 8) / (n * 6), (region.h - 8) / 8));
    // The last letter needs no gap after it, hence the minus 1: five letters at cell 9 are 29 * 9
    // = 261 pixels wide and 63 high.
    const int textW = (n * 6 - 1) * cell, textH = 7 * cell;
    const int left = x0 + (region.w - textW) / 2, top = y0 + (region.h - textH) / 2;
    // The whole shadow is drawn before any ink, so no letter's shadow can darken the letter beside
    // it.
    for (int pass = 0; pass < 2; ++pass) {
        // The shadow moves right and down by a third of a cell, but at least 1 pixel: 3 pixels for
        // a cell of 9.
        const int shift = pass == 0 ? std::max(1, cell / 3) : 0;
        const Rgb colour = pass == 0 ? Rgb{20, 20, 20} : region.ink;
        for (int i = 0; i < n; ++i) {
            const char* rows = glyph(region.label[static_cast<size_t>(i)]);
            // An unknown character is skipped, but i still advances, so its space stays empty and
            // the other letters keep their places.
            if (!rows) continue;
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy * 5 + gx] == '#')
                        fillRect(s, left + (i * 6 + gx) * cell + shift, top + gy * cell + shift, cell, cell, colour);
        }
    }
}

// A region with its final position. Use this x and y rather than region.x and region.y, which stay
// at -1 for regions that were laid out automatically.
struct Placed {
    Region region;
    int x, y;
};

// Regions laid out in rows, left to right, a new row where one would pass 1024 pixels.
std::vector<Placed> place(const std::vector<Region>& regions, int* width, int* height) {
    // Example with the banner: plate (320), star (64) and plate_win (560) fill the first row to
    // 944. plate_lose would reach 1504 and starts a row at y = 140, victory would reach 1060 and
    // starts one at y = 280, and defeat fits beside it. The picture becomes 1000 x 390.
    constexpr int kMaxWidth = 1024;
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0;
    *width = 1;
    for (const Region& r : regions) {
        // The test for x > 0 lets a region wider than the limit sit alone in a row without leaving
        // an empty row before it.
        if (x > 0 && x + r.w > kMaxWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // A fixed region keeps its own coordinates whatever the cursor says, but still widens the
        // picture and pushes the cursor past its right edge, so regions laid out after it in the
        // same row start clear of it.
        if (r.x >= 0) {
            placed.push_back({r, r.x, r.y});
            *width = std::max(*width, r.x + r.w);
            // Row height is measured from the top of the current row, so the fixed region's offset
            // from there counts too: the weapon at y = 48 with height 24 needs 72.
            rowHeight = std::max(rowHeight, r.y + r.h - y);
            x = std::max(x, r.x + r.w);
            continue;
        }
        placed.push_back({r, x, y});
        x += r.w;
        rowHeight = std::max(rowHeight, r.h);
        *width = std::max(*width, x);
    }
    *height = std::max(1, y + rowHeight);
    // The order of the input is kept. For an empty list the size is still 1 x 1, so a surface can
    // be made from it.
    return placed;
}

// Paints the layout worked out by place(). Width and height must be the ones it returned, since
// anything beyond the surface is clipped away.
bool writePicture(const std::string& path, const std::vector<Placed>& placed, int width, int height) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, whichever way it orders
    // the bytes of an integer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The ground starts fully transparent, so space no region covers stays invisible.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const Placed& p : placed) {
        // The border is a full dark rectangle; the fill, inset by 2 pixels on each side, then
        // covers all but its rim. The label has to come last or the fill would hide it.
        fillRect(s, p.x, p.y, p.region.w, p.region.h, Rgb{40, 40, 40});
        fillRect(s, p.x + 2, p.y + 2, p.region.w - 4, p.region.h - 4, p.region.fill);
        drawLabel(s, p.x, p.y, p.region);
    }
    // The result is kept and any error text read before the surface is freed, so both outcomes
    // reach the same SDL_FreeSurface.
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) fprintf(stderr, "skelgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps the newlines as single characters on Windows too, so the output is the
    // same on each platform. The folder must exist already: a stream creates the file but not its
    // directories.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A stream that failed to open ignores the write and stays failed, so this one test after
    // writing catches that case as well.
    if (!out) fprintf(stderr, "skelgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// Lays the regions out once and feeds the same result to both the text and the picture, which is
// what keeps the rectangles and the pixels in step. Names are put into the JSON unescaped, so they
// must not contain quotes or backslashes.
bool writeAtlas(const std::string& dir, const std::string& name, const std::vector<Region>& regions) {
    int width = 0, height = 0;
    const std::vector<Placed> placed = place(regions, &width, &height);
    std::ostringstream json;
    json << "{\n  \"image\": \"" << name << ".png\",\n  \"regions\": {\n";
    // Each rectangle is written as [x, y, width, height]. JSON allows no comma after the last
    // member, hence the test on i + 1.
    for (size_t i = 0; i < placed.size(); ++i)
        json << "    \"" << placed[i].region.name << "\": [" << placed[i].x << ", " << placed[i].y << ", "
             << placed[i].region.w << ", " << placed[i].region.h << "]" << (i + 1 < placed.size() ? ",\n" : "\n");
    json << "  }\n}\n";
    if (!writeText(dir + "/" + name + ".atlas", json.str())) return false;
    if (!writePicture(dir + "/" + name + ".png", placed, width, height)) return false;
    printf("%s/%s.png (%d x %d)\n", dir.c_str(), name.c_str(), width, height);
    return true;
}

// --- skeletons ----------------------------------------------------------------------------------

// A key: time and values in the order the timeline names them; stepped keys hold.
struct Key {
    double time;
    std::vector<double> values;
    bool stepped = false;
};
// A key without a curve entry in the output, for ordinary movement between keys.
Key at(double time, std::vector<double> values) { return Key{time, std::move(values), false}; }
// A key marked "curve": "stepped", whose values stay until the next key's time and then jump.
Key held(double time, std::vector<double> values) { return Key{time, std::move(values), true}; }

// %g writes up to six significant digits and drops trailing zeros. Binary rounding from sums such
// as 0.3 + 0.1 * 3 therefore stays out of the file, which gets 0.6, and whole numbers appear
// without a decimal point.
std::string number(double v) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

// One animation as JSON text, built member by member.
class Animation {
public:
    // The duration is written as given and not checked against the keys, so callers must keep
    // their last key at or before it.
    Animation(std::string name, double duration) : m_name(std::move(name)), m_duration(duration) {}
    // Events are written in the order of the calls, not sorted by time. Like the timeline methods
    // it returns the object itself, so calls can be chained.
    Animation& event(const std::string& name, double time) {
        m_events.push_back("{\"name\": \"" + name + "\", \"time\": " + number(time) + "}");
        return *this;
    }
    // This, rotate and scale take a bone's name, while alpha, color and attachment take a slot's.
    // The two can differ for the same part: the weapon slot hangs on the hand bone.
    Animation& translate(const std::string& bone, std::vector<Key> keys) { return bones(bone, "translate", keys, {"x", "y"}); }
    Animation& rotate(const std::string& bone, std::vector<Key> keys) { return bones(bone, "rotate", keys, {"angle"}); }
    Animation& scale(const std::string& bone, std::vector<Key> keys) { return bones(bone, "scale", keys, {"x", "y"}); }
    Animation& alpha(const std::string& slot, std::vector<Key> keys) { return slots(slot, "alpha", keys, {"alpha"}); }
    // Colour keys hold their channels in one array, such as "color": [255, 110, 110, 255], instead
    // of one named member per value. That is why this method builds its own list and does not go
    // through keyList.
    Animation& color(const std::string& slot, std::vector<Key> keys) {
        std::string list;
        for (const Key& k : keys) {
            list += std::string(list.empty() ? "" : ", ") + "{\"time\": " + number(k.time) + ", \"color\": [";
            for (size_t i = 0; i < k.values.size(); ++i) list += (i ? ", " : "") + number(k.values[i]);
            list += std::string("]") + (k.stepped ? ", \"curve\": \"stepped\"}" : "}");
        }
        add(m_slots, slot, "\"color\": [" + list + "]");
        return *this;
    }
    // Each key pairs a time with the name of the region to show from then on. There is no curve to
    // write, as names cannot be blended.
    Animation& attachment(const std::string& slot, std::vector<std::pair<double, std::string>> keys) {
        std::string list;
        for (const auto& k : keys)
            list += std::string(list.empty() ? "" : ", ") + "{\"time\": " + number(k.first) + ", \"name\": \"" + k.second + "\"}";
        add(m_slots, slot, "\"attachment\": [" + list + "]");
        return *this;
    }
    // The result has no trailing comma or newline; skeletonJson adds them, because only it knows
    // which animation is last. Sections without entries are left out entirely.
    std::string json() const {
        std::string out = "    \"" + m_name + "\": {\"duration\": " + number(m_duration);
        if (!m_events.empty()) out += ",\n      \"events\": [" + join(m_events) + "]";
        if (!m_bones.empty()) out += ",\n      \"bones\": {\n" + members(m_bones) + "\n      }";
        if (!m_slots.empty()) out += ",\n      \"slots\": {\n" + members(m_slots) + "\n      }";
        return out + "}";
    }

private:
    using Members = std::vector<std::pair<std::string, std::vector<std::string>>>;
    static std::string join(const std::vector<std::string>& parts) {
        std::string out;
        for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
        return out;
    }
    static std::string members(const Members& m) {
        std::string out;
        for (const auto& entry : m)
            out += std::string(out.empty() ? "" : ",\n") + "        \"" + entry.first + "\": {" + join(entry.second) + "}";
        return out;
    }
    // Collects all timelines of one bone or slot under a single entry, since a name repeated as a
    // JSON key would make most parsers keep just one. Timeline kinds are not merged, so call each
    // kind once per bone or slot in an animation.
    static void add(Members& m, const std::string& name, const std::string& timeline) {
        for (auto& entry : m)
            if (entry.first == name) {
                entry.second.push_back(timeline);
                return;
            }
        m.push_back({name, {timeline}});
    }
    Animation& bones(const std::string& bone, const char* kind, const std::vector<Key>& keys,
                     std::vector<const char*> names) {
        add(m_bones, bone, std::string("\"") + kind + "\": [" + keyList(keys, names) + "]");
        return *this;
    }
    Animation& slots(const std::string& slot, const char* kind, const std::vector<Key>& keys,
                     std::vector<const char*> names) {
        add(m_slots, slot, std::string("\"") + kind + "\": [" + keyList(keys, names) + "]");
        return *this;
    }
    // Pairs the values with the names by position: {0, 60} with x and y gives "x": 0, "y": 60. It
    // stops at the shorter of the two lists, so a surplus value is dropped silently and a missing
    // one is left out.
    static std::string keyList(const std::vector<Key>& keys, const std::vector<const char*>& names) {
        std::string list;
        for (const Key& k : keys) {
            list += std::string(list.empty() ? "" : ", ") + "{\"time\": " + number(k.time);
            for (size_t i = 0; i < names.size() && i < k.values.size(); ++i)
                list += std::string(", \"") + names[i] + "\": " + number(k.values[i]);
            list += k.stepped ? ", \"curve\": \"stepped\"}" : "}";
        }
        return list;
    }
    std::string m_name;
    double m_duration;
    std::vector<std::string> m_events;
    Members m_bones, m_slots;
};

// An empty parent marks the root, whose x and y are then not written. The skeletons here list
// parents before their children.
struct Bone {
    std::string name, parent;
    double x, y;
};
// The bone must be one of the skeleton's bones and the attachment a region of the atlas it is
// drawn with. The slot's own name is free: effect_1 shows the region glow.
struct Slot {
    std::string name, bone, attachment;
};

// Joins the three parts into one document. References between them are not checked, so a misspelt
// bone, slot or region name goes into the file unnoticed.
std::string skeletonJson(const std::vector<Bone>& bones, const std::vector<Slot>& slots,
                         const std::vector<Animation>& animations) {
    std::string out = "{\n  \"bones\": [\n";
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        out += "    {\"name\": \"" + b.name + "\"";
        if (!b.parent.empty()) out += ", \"parent\": \"" + b.parent + "\", \"x\": " + number(b.x) + ", \"y\": " + number(b.y);
        out += i + 1 < bones.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"slots\": [\n";
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        out += "    {\"name\": \"" + s.name + "\", \"bone\": \"" + s.bone + "\"";
        // A slot without an attachment is written with none, as the banner's title is; its win and
        // lose animations name the picture instead.
        if (!s.attachment.empty()) out += ", \"attachment\": \"" + s.attachment + "\"";
        out += i + 1 < slots.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"animations\": {\n";
    for (size_t i = 0; i < animations.size(); ++i) out += animations[i].json() + (i + 1 < animations.size() ? ",\n" : "\n");
    return out + "  }\n}\n";
}

// A lunge toward the foe (up the screen: the figures face it) that strikes at `hit`, with the
// weapon swung back and through and the glow flaring on the blow.
Animation lunge(const std::string& name, double duration, double hit, double reach, double swing,
                const char* hand = "hand") {
    Animation a(name, duration);
    a.event("attack", hit);
    // With duration 0.8, hit 0.4 and reach 60 the root draws back to -12 at 0.24, strikes at 60 at
    // 0.4, has eased to 48 by 0.52 and is home at 0.8.
    a.translate("root", {at(0, {0, 0}), at(hit * 0.6, {0, -reach * 0.2}), at(hit, {0, reach}),
                         at(hit + (duration - hit) * 0.3, {0, reach * 0.8}), at(duration, {0, 0})});
    // The swing peaks with the wind-up and is fully reversed at the hit, so the weapon crosses
    // twice its angle in the last 40% before the blow: from 40 to -40 degrees for attack1.
    a.rotate(hand, {at(0, {0}), at(hit * 0.6, {swing}), at(hit, {-swing}), at(duration, {0})});
    a.scale("body", {at(0, {1, 1}), at(hit * 0.6, {1.05, 0.95}), at(hit, {0.95, 1.08}), at(duration, {1, 1})});
    return a;
}

// Breathing: the body swells a little and the head bobs, back where it began at the loop's end.
Animation breathe(double duration, const char* head) {
    Animation a("idle", duration);
    a.scale("body", {at(0, {1, 1}), at(duration / 2, {1.03, 1.05}), at(duration, {1, 1})});
    a.translate(head, {at(0, {0, 0}), at(duration / 2, {0, 4}), at(duration, {0, 0})});
    return a;
}

// Struck: knocked back and flushed red, then steady again.
Animation recoil(const std::vector<std::string>& slots) {
    Animation a("hit", 0.5);
    a.translate("root", {at(0, {0, 0}), at(0.08, {0, -30}), at(0.5, {0, 0})});
    a.rotate("body", {at(0, {0}), at(0.08, {-8}), at(0.5, {0})});
    for (const std::string& s : slots)
        a.color(s, {at(0, {255, 255, 255, 255}), at(0.08, {255, 110, 110, 255}), at(0.5, {255, 255, 255, 255})});
    return a;
}

// A side-step that holds out of reach while the blow passes, then steps back.
Animation sidestep(const std::vector<std::string>& slots) {
    Animation a("dodge", 0.6);
    // The figure glides out to -70 by 0.12 and stays there until 0.45. It then jumps to -35, holds
    // that until 0.6 and jumps home, because both middle keys are stepped.
    a.translate("root", {at(0, {0, 0}), held(0.12, {-70, 6}), held(0.45, {-35, 0}), at(0.6, {0, 0})});
    // The fade uses ordinary keys, so opacity changes smoothly even while the position jumps.
    for (const std::string& s : slots) a.alpha(s, {at(0, {255}), at(0.12, {150}), at(0.45, {150}), at(0.6, {255})});
    return a;
}

bool writeFigures(const std::string& dir) {
    // One picture per card colour (white, green, blue, violet, orange, gold), the generic one
    // in between; heads and weapons differ in shade so the slots read apart.
    const Rgb colours[7] = {{222, 92, 80},  {200, 200, 200}, {91, 241, 18}, {31, 213, 232},
                            {170, 18, 241}, {241, 178, 26},  {232, 209, 51}};
    // Index 0 is the generic card_figure; 1 to 6 become card_c1 to card_c6 in the order of the
    // table.
    for (int i = 0; i < 7; ++i) {
        const Rgb c = colours[i];
        // Halfway to white for each channel: 222, 92, 80 becomes 238, 173, 167. The sums are done
        // as int, so they cannot wrap before they are halved and cast back.
        const Rgb light{static_cast<Uint8>((c.r + 255) / 2), static_cast<Uint8>((c.g + 255) / 2),
                        static_cast<Uint8>((c.b + 255) / 2)};
        const std::string name = i == 0 ? "card_figure" : "card_c" + std::to_string(i);
        // Every figure uses the same names, sizes and fixed places in a 128 x 96 picture, so the
        // single card_figure.json written below fits all seven atlases. Change a region here and
        // it changes for all of them.
        if (!writeAtlas(dir, name, {{"body", 64, 96, c, "", {40, 40, 40}, 0, 0},
                                    {"head", 48, 48, light, "", {40, 40, 40}, 64, 0},
                                    {"weapon", 64, 24, {150, 150, 160}, "", {40, 40, 40}, 64, 48},
                                    {"glow", 16, 16, {255, 240, 160}, "", {40, 40, 40}, 112, 0}}))
            return false;
    }
    const std::vector<std::string> figureSlots = {"body", "head", "weapon"};
    // The order matters: the lines below reach the attacks by index, with idle at 0 and attack1 to
    // attack4 at 1 to 4.
    std::vector<Animation> animations = {breathe(1.0, "head"),
                                         lunge("attack1", 0.8, 0.4, 60, 40),
                                         lunge("attack2", 1.0, 0.5, 80, 60),
                                         lunge("attack3", 1.2, 0.6, 100, 80),
                                         lunge("attack4", 1.5, 0.9, 120, 90),
                                         recoil(figureSlots),
                                         sidestep(figureSlots)};
    animations[4].event("shout", 0.2).scale("head", {at(0, {1, 1}), at(0.2, {1.3, 1.3}), at(0.5, {1, 1})});
    for (size_t i = 1; i <= 4; ++i) {
        // Repeats the hit times passed to lunge above: 0.4, 0.5 and 0.6 follow the formula, while
        // attack4 strikes at 0.9. Change them together, or the glow no longer coincides with the
        // attack event.
        const double hit = i == 4 ? 0.9 : 0.3 + 0.1 * static_cast<double>(i);
        // For attack1 the glow is dark until 0.32, full at 0.4 and gone at 0.6. This names the
        // slot effect_1, not the bone effect that carries it.
        animations[i].alpha("effect_1", {at(0, {0}), at(hit * 0.8, {0}), at(hit, {255}), at(hit + 0.2, {0})});
    }
    const std::string figure = skeletonJson(
        {{"root", "", 0, 0}, {"body", "root", 0, 60}, {"head", "body", 0, 70}, {"hand", "body", 40, 10},
         {"effect", "hand", 30, 0}},
        {{"body", "body", "body"}, {"head", "head", "head"}, {"weapon", "hand", "weapon"}, {"effect_1", "effect", "glow"}},
        animations);
    if (!writeText(dir + "/card_figure.json", figure)) return false;

    if (!writeAtlas(dir, "monster", {{"body", 96, 80, {110, 150, 90}, "", {40, 40, 40}, 0, 0},
                                     {"head", 48, 48, {150, 190, 120}, "", {40, 40, 40}, 96, 0},
                                     {"claw", 32, 32, {230, 220, 200}, "", {40, 40, 40}, 96, 48}}))
        return false;
    // Also the names of the regions and bones here, as each monster slot shares its name with
    // both.
    const std::vector<std::string> monsterSlots = {"body", "head", "claw"};
    // A monster stands across the field and lunges down at the cards, swinging its claw.
    std::vector<Animation> monster = {breathe(1.2, "head"), lunge("attack1", 0.9, 0.5, -60, 30, "claw"),
                                      lunge("attack2", 1.1, 0.6, -90, 50, "claw"), recoil(monsterSlots),
                                      sidestep(monsterSlots)};
    // There is no hand bone in this skeleton, which is why the lunges above pass "claw" as the
    // part to swing.
    std::string monsterJson = skeletonJson(
        {{"root", "", 0, 0}, {"body", "root", 0, 50}, {"head", "body", 0, 60}, {"claw", "body", 50, 0}},
        {{"body", "body", "body"}, {"head", "head", "head"}, {"claw", "claw", "claw"}}, monster);
    return writeText(dir + "/monster.json", monsterJson);
}

// Writes one atlas and two skeletons. The slots of effect_spark.json show burst and spark too, so
// renaming a region of effect_hit means changing both skeletons.
bool writeEffects(const std::string& dir) {
    if (!writeAtlas(dir, "effect_hit", {{"burst", 64, 64, {255, 200, 80}, ""}, {"spark", 32, 32, {255, 250, 210}, ""}}))
        return false;
    // A burst that swells and fades while the spark flies out; the blow lands at 0.3 s.
    Animation hit("idle", 0.6);
    // The event time matches the key at 0.3 where the burst reaches 1.4 and begins to fade; move
    // them together.
    hit.event("attack", 0.3);
    hit.scale("burst", {at(0, {0.3, 0.3}), at(0.3, {1.4, 1.4}), at(0.6, {1.8, 1.8})});
    hit.rotate("burst", {at(0, {0}), at(0.6, {90})});
    hit.alpha("burst", {at(0, {255}), at(0.3, {255}), at(0.6, {0})});
    hit.translate("spark", {at(0, {0, 0}), at(0.3, {30, 30}), at(0.6, {60, 50})});
    hit.alpha("spark", {at(0, {0}), at(0.15, {255}), at(0.6, {0})});
    if (!writeText(dir + "/effect_hit.json", skeletonJson({{"root", "", 0, 0}, {"burst", "root", 0, 0}, {"spark", "burst", 20, 20}},
                                                          {{"burst", "burst", "burst"}, {"spark", "spark", "spark"}},
                                                          {hit})))
        return false;
    // Sparks thrown upward and spun, gone by the end.
    Animation spark("idle", 0.6);
    spark.event("attack", 0.3);
    spark.translate("spark", {at(0, {0, 0}), at(0.3, {0, 40}), at(0.6, {0, 90})});
    spark.rotate("spark", {at(0, {0}), at(0.6, {360})});
    spark.scale("burst", {at(0, {0.5, 0.5}), at(0.3, {1.2, 1.2}), at(0.6, {0.8, 0.8})});
    spark.alpha("burst", {at(0, {255}), at(0.4, {200}), at(0.6, {0})});
    // The spark's movement is set on the bone spark, but its opacity on the slot effect_1, since
    // this skeleton names the two differently.
    spark.alpha("effect_1", {at(0, {255}), at(0.45, {255}), at(0.6, {0})});
    return writeText(dir + "/effect_spark.json",
                     skeletonJson({{"root", "", 0, 0}, {"burst", "root", 0, 0}, {"spark", "burst", 0, 30}},
                                  {{"burst", "burst", "burst"}, {"effect_1", "spark", "spark"}}, {spark}));
}

// All three animations share one skeleton with the slots plate, title and star. The win and lose
// animations swap pictures in those slots, so their motion can use the same bones.
bool writeBanner(const std::string& dir) {
    // The plate behind the title, a gold one for a win and a slate one for a loss; the titles
    // are lettered in their own colours.
    if (!writeAtlas(dir, "banner",
                    {{"plate", 320, 80, {90, 110, 170}, "FIGHT", {255, 255, 255}},
                     {"star", 64, 64, {255, 220, 90}, ""},
                     {"plate_win", 560, 140, {200, 40, 40}, ""},
                     {"plate_lose", 560, 140, {60, 66, 84}, ""},
                     {"victory", 500, 110, {200, 40, 40}, "VICTORY", {255, 214, 64}},
                     {"defeat", 500, 110, {60, 66, 84}, "DEFEAT", {170, 180, 200}}}))
        return false;
    // Opening: the plate swells in and holds.
    Animation begin("idle", 2.0);
    // Overshoots to 1.15 before settling at 1, which gives the plate a small bounce.
    begin.scale("plate", {at(0, {0.2, 0.2}), at(0.3, {1.15, 1.15}), at(0.45, {1, 1})});
    // After holding from 0.3 to 1.7 the plate fades out over the last 0.3 seconds.
    begin.alpha("plate", {at(0, {0}), at(0.3, {255}), at(1.7, {255}), at(2.0, {0})});
    begin.rotate("star", {at(0, {0}), at(2.0, {360})});
    // Won: the red plate and gold title drop in, stars spin and pulse.
    Animation win("win", 1.5);
    // Set at time 0, so the win plate replaces the skeleton's default plate from the first frame.
    // The title slot starts with no picture and shows one only through the next line.
    win.attachment("plate", {{0, "plate_win"}});
    win.attachment("title", {{0, "victory"}});
    // Drops from 200 to 10 below its resting place and then settles at 0.
    win.translate("plate", {at(0, {0, 200}), at(0.25, {0, -10}), at(0.4, {0, 0})});
    win.scale("title", {at(0, {2.2, 2.2}), at(0.3, {0.9, 0.9}), at(0.45, {1, 1})});
    win.alpha("title", {at(0, {0}), at(0.3, {255})});
    // This goes into the same "plate" entry as the attachment above, because add() groups
    // timelines by slot name.
    win.color("plate", {at(0, {255, 255, 255, 255}), at(0.4, {255, 230, 160, 255}), at(1.5, {255, 255, 255, 255})});
    win.rotate("star", {at(0, {0}), at(1.5, {720})});
    win.scale("star", {at(0, {0.5, 0.5}), at(0.4, {1.6, 1.6}), at(0.8, {1, 1}), at(1.2, {1.4, 1.4}), at(1.5, {1.2, 1.2})});
    // Lost: a slate plate and grey title sink in slowly, dimmed; no stars.
    Animation lose("lose", 1.5);
    lose.attachment("plate", {{0, "plate_lose"}});
    lose.attachment("title", {{0, "defeat"}});
    lose.attachment("star", {{0, ""}});
    lose.translate("plate", {at(0, {0, 60}), at(0.8, {0, -20})});
    lose.alpha("title", {at(0, {0}), at(0.8, {255})});
    lose.rotate("title", {at(0, {0}), held(0.8, {-4})});
    lose.color("plate", {at(0, {120, 120, 140, 255}), at(0.8, {200, 200, 215, 255})});
    return writeText(dir + "/banner.json",
                     skeletonJson({{"root", "", 0, 0}, {"plate", "root", 0, 0}, {"title", "plate", 0, 0}, {"star", "plate", 0, 90}},
                                  {{"plate", "plate", "plate"}, {"title", "title", ""}, {"star", "star", "star"}},
                                  {begin, win, lose}));
}

}  // namespace

// SDL.h may rename main to its own entry point on some platforms, which requires exactly this
// signature. Surfaces can be filled and saved without SDL_Init, as no window is opened.
int main(int argc, char** argv) {
    // argc counts the program's own name, so 2 means one argument. Wrong usage exits with 2, a
    // failed write with 1.
    if (argc != 2) {
        fprintf(stderr, "usage: %s SKELETON_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // The chain stops at the first group that fails. Files written before that stay in the folder.
    const bool ok = writeFigures(dir) && writeEffects(dir) && writeBanner(dir);
    return ok ? 0 : 1;
}
