#pragma once
// Typed reading of layout-file JSON, shared by the node reader and the timeline reader.
// Not for game code: screens use LayoutReader and ActionTimeline.
#include <cJSON.h>

#include <memory>
#include <optional>
#include <string>

#include "base/Types.h"

namespace engine {
namespace layout_json {

struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Layout files are small; anything larger is not one of ours.
constexpr size_t kMaxFileBytes = 4u << 20;

// Reads and parses a layout file found through the resource lookup. Null (and a logged
// check naming the file) when it cannot be found, read or parsed, or is not a JSON object.
JsonPtr loadFile(const std::string& name);

// Logs one failed check of a file: "<source>(<line>): CHECKF(<expr>) <file>: <where>".
void fail(const char* source, unsigned line, const char* expr, const std::string& file, const std::string& where);

// The members of one JSON object, read with type checks. A member that is absent gives an
// empty optional; one that is present with the wrong type or range is logged once and marks
// the reader failed (and also gives an empty optional).
class Fields {
public:
    Fields(const cJSON* object, const std::string& file, const std::string& where)
        : m_object(object), m_file(file), m_where(where) {}

    bool ok() const { return m_bOk; }
    bool has(const char* key) const;
    const cJSON* raw(const char* key) const;

    std::optional<float> number(const char* key);
    // Whole numbers only, within [min, max].
    std::optional<int> integer(const char* key, int min, int max);
    std::optional<bool> boolean(const char* key);
    std::optional<std::string> string(const char* key);
    std::optional<Vec2> vec2(const char* key);
    std::optional<Size> size(const char* key);
    // A number for both axes or [x, y].
    std::optional<Vec2> scale(const char* key);
    std::optional<Rect> rect(const char* key);
    // [r, g, b], each 0..255.
    std::optional<Color3B> color3(const char* key);
    // [r, g, b] or [r, g, b, a]; alpha 255 when left out.
    std::optional<Color4B> color4(const char* key);
    // An array member (its items are read by the caller).
    const cJSON* array(const char* key);
    const cJSON* object(const char* key);

    // Marks the reader failed with a message about `key`.
    void reject(const char* key, const char* expr);
    // Refuses any member not in the null-terminated list.
    void onlyKnown(const char* const* known);

private:
    const cJSON* m_object;
    std::string m_file;
    std::string m_where;
    bool m_bOk = true;
};

}  // namespace layout_json
}  // namespace engine
