/*
 * Loads a layout file into a cJSON tree and reads members of its objects with type and range
 * checks. loadFile resolves the name, reads the bytes under a size limit and accepts only an
 * object as the top value. Each typed reader of Fields fetches its member through raw and ends in
 * reject when the value is unfit, which clears one shared flag. An empty optional can mean absent
 * or refused, so callers look at ok() to tell them apart.
 */
#include "layout/LayoutJson.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "scene/ResourcePath.h"

namespace engine {
namespace layout_json {
namespace {

// Reads in blocks of 8192 bytes and checks the limit before each append, so memory stays bounded
// whatever the file's size. With kMaxFileBytes at 4194304, 512 full blocks still pass and one byte
// more fails. out is written only on success.
bool readWhole(const std::string& path, std::string* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
        if (data.size() + n > kMaxFileBytes) {
            ok = false;
            break;
        }
        data.append(buf, n);
    }
    // fread gives 0 both at the end of the file and on an error; ferror tells the two apart.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (ok) *out = std::move(data);
    return ok;
}

bool finite(const cJSON* item) { return cJSON_IsNumber(item) && std::isfinite(item->valuedouble); }

// Reads `count` finite numbers of an array of exactly that many items.
bool numbers(const cJSON* item, int count, double* out) {
    if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != count) return false;
    for (int i = 0; i < count; ++i) {
        const cJSON* n = cJSON_GetArrayItem(item, i);
        if (!finite(n)) return false;
        // Items before a bad one are already written to out by the time this returns false, so out
        // is usable only after true.
        out[i] = n->valuedouble;
    }
    return true;
}

// Accepts 0, 128 and 255 but not 12.5 or 256, so the later cast to uint8_t loses nothing.
bool byte(double v) { return v >= 0 && v <= 255 && v == std::floor(v); }

}  // namespace

// Only logs. The caller still has to return null or clear its own flag.
void fail(const char* source, unsigned line, const char* expr, const std::string& file, const std::string& where) {
    engine::log("%s(%u): CHECKF(%s) %s: %s", source, line, expr, file.c_str(), where.c_str());
}

JsonPtr loadFile(const std::string& name) {
    std::string path = resolveResourcePath(name);
    if (path.empty()) {
        fail(__FILE__, __LINE__, "resolveResourcePath(file)", name, "not found");
        return nullptr;
    }
    std::string text;
    if (!readWhole(path, &text)) {
        fail(__FILE__, __LINE__, "readWhole(path)", name, "cannot be read or is too large");
        return nullptr;
    }
    // The length is passed along, so the text needs no terminating zero.
    JsonPtr root(cJSON_ParseWithLength(text.data(), text.size()));
    if (!root || !cJSON_IsObject(root.get())) {
        fail(__FILE__, __LINE__, "cJSON_IsObject(root)", name, "not a JSON object");
        return nullptr;
    }
    return root;
}

bool Fields::has(const char* key) const { return raw(key) != nullptr; }

// An object pointer that is null or not an object acts like an object without members. A member
// whose value is JSON null does count as present, so the typed readers refuse it.
const cJSON* Fields::raw(const char* key) const {
    return cJSON_IsObject(m_object) ? cJSON_GetObjectItemCaseSensitive(m_object, key) : nullptr;
}

void Fields::reject(const char* key, const char* expr) {
    if (!m_bOk) return;  // the first problem of an object is enough
    m_bOk = false;
    // The line logged is this one for every rejected member; expr, file and m_where tell which
    // check failed.
    fail(__FILE__, __LINE__, expr, m_file, m_where + " \"" + key + "\"");
}

// Stops at the first unknown member. An object without members passes.
void Fields::onlyKnown(const char* const* known) {
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, m_object) {
        bool found = false;
        for (const char* const* k = known; *k && !found; ++k) found = item->string && std::strcmp(item->string, *k) == 0;
        if (!found) {
            reject(item->string ? item->string : "", "known field");
            return;
        }
    }
}

// The bound of 1e30 lies well below the largest float, about 3.4e38.
std::optional<float> Fields::number(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    // Beyond a float's range a finite double would turn into infinity.
    if (!finite(item) || std::fabs(item->valuedouble) > 1e30) {
        reject(key, "number");
        return std::nullopt;
    }
    return static_cast<float>(item->valuedouble);
}

// The range is compared as double before the cast, because casting a double that does not fit an
// int is undefined. 3.0 is accepted as 3, while 2.5 is refused.
std::optional<int> Fields::integer(const char* key, int min, int max) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    if (!finite(item) || item->valuedouble != std::floor(item->valuedouble) || item->valuedouble < min ||
        item->valuedouble > max) {
        reject(key, "whole number in range");
        return std::nullopt;
    }
    return static_cast<int>(item->valuedouble);
}

std::optional<bool> Fields::boolean(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    if (!cJSON_IsBool(item)) {
        reject(key, "true or false");
        return std::nullopt;
    }
    return cJSON_IsTrue(item) != 0;
}

std::optional<std::string> Fields::string(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    if (!cJSON_IsString(item) || !item->valuestring) {
        reject(key, "string");
        return std::nullopt;
    }
    return std::string(item->valuestring);
}

std::optional<Vec2> Fields::vec2(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    double v[2];
    if (!numbers(item, 2, v) || std::fabs(v[0]) > 1e30 || std::fabs(v[1]) > 1e30) {
        reject(key, "[x, y]");
        return std::nullopt;
    }
    return Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

std::optional<Size> Fields::size(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    double v[2];
    if (!numbers(item, 2, v) || v[0] < 0 || v[1] < 0 || v[0] > 1e30 || v[1] > 1e30) {
        reject(key, "[width, height] not negative");
        return std::nullopt;
    }
    return Size(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

// A plain 2 gives (2, 2), and [2, 3] goes on to vec2. An absent member also reaches vec2, which
// answers empty without marking a failure.
std::optional<Vec2> Fields::scale(const char* key) {
    const cJSON* item = raw(key);
    if (cJSON_IsNumber(item)) {
        std::optional<float> s = number(key);
        if (!s) return std::nullopt;
        return Vec2(*s, *s);
    }
    if (item && !cJSON_IsArray(item)) {
        reject(key, "number or [x, y]");
        return std::nullopt;
    }
    return vec2(key);
}

// x and y may be negative, width and height may not.
std::optional<Rect> Fields::rect(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    double v[4];
    if (!numbers(item, 4, v) || v[2] < 0 || v[3] < 0) {
        reject(key, "[x, y, width, height]");
        return std::nullopt;
    }
    for (double d : v)
        if (std::fabs(d) > 1e30) {
            reject(key, "[x, y, width, height]");
            return std::nullopt;
        }
    return Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3]));
}

std::optional<Color3B> Fields::color3(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    double v[3];
    if (!numbers(item, 3, v) || !byte(v[0]) || !byte(v[1]) || !byte(v[2])) {
        reject(key, "[r, g, b] of 0..255");
        return std::nullopt;
    }
    return Color3B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]));
}

std::optional<Color4B> Fields::color4(const char* key) {
    const cJSON* item = raw(key);
    if (!item) return std::nullopt;
    // Alpha starts at 255 and three items leave v[3] untouched, so [10, 20, 30] gives (10, 20, 30,
    // 255).
    double v[4] = {0, 0, 0, 255};
    int count = cJSON_IsArray(item) ? cJSON_GetArraySize(item) : 0;
    // The count is checked first, so numbers never writes past the four slots of v.
    bool ok = (count == 3 || count == 4) && numbers(item, count, v);
    for (int i = 0; ok && i < 4; ++i) ok = byte(v[i]);
    if (!ok) {
        reject(key, "[r, g, b] or [r, g, b, a] of 0..255");
        return std::nullopt;
    }
    return Color4B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                   static_cast<uint8_t>(v[3]));
}

// Null stands for an absent member as well as a refused one; only the second clears ok().
const cJSON* Fields::array(const char* key) {
    const cJSON* item = raw(key);
    if (item && !cJSON_IsArray(item)) {
        reject(key, "array");
        return nullptr;
    }
    return item;
}

const cJSON* Fields::object(const char* key) {
    const cJSON* item = raw(key);
    if (item && !cJSON_IsObject(item)) {
        reject(key, "object");
        return nullptr;
    }
    return item;
}

}  // namespace layout_json
}  // namespace engine
