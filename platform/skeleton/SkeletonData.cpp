/*
 * Turns the JSON text of atlases and skeletons into checked objects that the caller owns. Reading
 * is all or nothing: an object is built behind a unique_ptr and released only after its last
 * check, while a failure logs its reason and gives null. In a skeleton, bones are read first, then
 * slots, then animations, because each stage turns names into indices with findBone and findSlot
 * over what is already stored. The reader only borrows its atlas, which must stay alive while a
 * skeleton is read.
 */
#include "skeleton/SkeletonData.h"

#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/Log.h"
#include "scene/ResourcePath.h"
#include "scene/Texture2D.h"

namespace engine {
namespace {
// Skeleton and atlas files are small; anything larger is not one of ours.
constexpr long kMaxFileBytes = 16L * 1024 * 1024;

// Deleting the root frees the whole tree, so item pointers and the texts inside them last only as
// long as the JsonPtr. Whatever is kept must be copied into a std::string first.
struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Whole file by resource name; false when it cannot be found or read.
bool readResource(const std::string& name, std::string* out, std::string* fullPath) {
    // The out parameters are written only after a complete read, so a caller never sees half a
    // file.
    std::string path = resolveResourcePath(name);
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
        // Tested before the append, so the text never grows past the limit. A file of exactly 16
        // MiB still passes, as 2048 full blocks of 8192 bytes.
        if (data.size() + n > static_cast<size_t>(kMaxFileBytes)) {
            ok = false;
            break;
        }
        data.append(buf, n);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells a complete
    // text from one cut short.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) return false;
    *out = std::move(data);
    if (fullPath) *fullPath = path;
    return true;
}

// The slash is kept so that a file name can be appended directly: "figures/hero.json" gives
// "figures/" and "hero.json" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// cJSON_IsNumber is false for null, so callers may pass the result of a failed lookup. The finite
// test catches literals such as 1e999, which parse to infinity.
bool isFiniteNumber(const cJSON* item) { return cJSON_IsNumber(item) && std::isfinite(item->valuedouble); }

// An optional number member: absent gives the fallback; present must be a finite number.
bool optionalNumber(const cJSON* object, const char* key, float fallback, float* out) {
    // A member written as JSON null is present with the wrong type, so it is refused instead of
    // getting the fallback.
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) {
        *out = fallback;
        return true;
    }
    if (!isFiniteNumber(item)) return false;
    *out = static_cast<float>(item->valuedouble);
    return true;
}

// Null stands for both an absent member and one that is not a text; callers that must tell these
// apart look the member up first. The pointer belongs to the tree.
const char* stringMember(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : nullptr;
}

// An optional [r, g, b, a] member, each 0..255; absent gives white.
bool optionalColor(const cJSON* object, const char* key, Color4B* out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) {
        *out = Color4B::WHITE;
        return true;
    }
    // Exactly four entries are needed: an [r, g, b] list without alpha is refused, not completed.
    if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != 4) return false;
    uint8_t v[4];
    for (int i = 0; i < 4; ++i) {
        const cJSON* n = cJSON_GetArrayItem(item, i);
        if (!isFiniteNumber(n) || n->valuedouble < 0 || n->valuedouble > 255) return false;
        // Rounds to the nearest step, so 127.6 becomes 128 where a plain cast would give 127. The
        // range test above has to come first, since it guarantees that the result fits a byte.
        v[i] = static_cast<uint8_t>(std::lround(n->valuedouble));
    }
    *out = Color4B(v[0], v[1], v[2], v[3]);
    return true;
}

// The keys of one timeline: a list of objects with a time within the animation, in time order,
// an optional "curve" ("linear" or "stepped") and the values read by readValues. An error text,
// or "" when the list is sound.
template <typename Key, typename ReadValues>
std::string readKeys(const cJSON* list, double duration, std::vector<Key>* keys, ReadValues readValues) {
    // Serves both TimelineKey and AttachmentKey, needing only their time member. An empty list is
    // an error, so a timeline that was read without error has at least one key.
    if (!cJSON_IsArray(list) || cJSON_GetArraySize(list) == 0) return "is not a list of keys";
    const cJSON* k = nullptr;
    cJSON_ArrayForEach(k, list) {
        if (!cJSON_IsObject(k)) return "has a key that is not an object";
        Key key;
        const cJSON* time = cJSON_GetObjectItemCaseSensitive(k, "time");
        // Compared as doubles, before narrowing. With a duration of 0.7, a key at 0.7 passes here;
        // against the float duration, about 0.69999999, it would be refused. Both ends, 0 and the
        // duration, are allowed.
        if (!isFiniteNumber(time) || time->valuedouble < 0 || time->valuedouble > duration)
            return "has a key outside the animation";
        key.time = static_cast<float>(time->valuedouble);
        // Equal times are accepted and stay in file order: 0, 0.5, 0.5 is sound, but 0, 0.5, 0.25
        // is not.
        if (!keys->empty() && key.time < keys->back().time) return "has keys out of time order";
        if (!readValues(k, &key)) return "has a key without its values";
        // Keys stored before a later one fails stay in the vector. That does no harm because the
        // callers drop the whole timeline on an error.
        keys->push_back(std::move(key));
    }
    return std::string();
}

// The curve of a number key: linear unless "stepped".
bool readCurve(const cJSON* k, TimelineKey* key) {
    // Without the member the key keeps its default, which is linear. Any text besides the two
    // known ones is an error, so a misspelt curve does not silently play as linear.
    const cJSON* curve = cJSON_GetObjectItemCaseSensitive(k, "curve");
    if (!curve) return true;
    const char* name = cJSON_IsString(curve) ? curve->valuestring : nullptr;
    if (!name) return false;
    const std::string text = name;
    if (text != "linear" && text != "stepped") return false;
    key->stepped = text == "stepped";
    return true;
}

// Named number members of a key, each required, multiplied by factor.
bool readNumbers(const cJSON* k, TimelineKey* key, std::initializer_list<const char*> names, float factor) {
    // The order of the names decides the place in value: with {"x", "y"} and factor 0.5, x = 40
    // and y = -10 give value[0] = 20 and value[1] = -5, and the rest stay 0. At most four names
    // fit.
    int i = 0;
    for (const char* name : names) {
        const cJSON* n = cJSON_GetObjectItemCaseSensitive(k, name);
        if (!isFiniteNumber(n)) return false;
        key->value[i++] = static_cast<float>(n->valuedouble) * factor;
    }
    // Reading the curve here gives every timeline that uses readNumbers the "curve" member without
    // asking for it separately.
    return readCurve(k, key);
}
}  // namespace

// --- atlas --------------------------------------------------------------------------------------

SkeletonAtlas* SkeletonAtlas::createFromFile(const std::string& file) {
    // The picture is looked for relative to the resource name passed in: "figures/hero.json" hands
    // on the folder "figures/", so an image "hero.png" is looked up as "figures/hero.png".
    std::string text, full;
    if (!readResource(file, &text, &full)) {
        engine::log("%s(%u): \"atlas [%s] cannot be read\"", __FILE__, (unsigned)__LINE__, file.c_str());
        return nullptr;
    }
    // The picture's name is relative to the atlas's own name, so the resource lookup finds it.
    return createFromText(text, folderOf(file));
}

// The caller owns the result and must delete it. The text is only needed during the call, since
// names are copied out of the tree.
SkeletonAtlas* SkeletonAtlas::createFromText(const std::string& text, const std::string& dir) {
    auto fail = [](const char* why, const std::string& what) -> SkeletonAtlas* {
        engine::log("%s(%u): \"atlas: %s [%s]\"", __FILE__, (unsigned)__LINE__, why, what.c_str());
        return nullptr;
    };
    JsonPtr root(cJSON_ParseWithLength(text.data(), text.size()));
    if (!root || !cJSON_IsObject(root.get())) return fail("not an atlas", dir);
    const char* image = stringMember(root.get(), "image");
    if (!image || !*image) return fail("no image", dir);

    // The constructor is private, so std::make_unique could not call it. Until the release at the
    // end, each failing return frees the partly filled atlas.
    std::unique_ptr<SkeletonAtlas> atlas(new SkeletonAtlas());
    // A folder with or without its slash gives the same name, and an empty one adds no slash,
    // which would make the name an absolute path. The empty test must come first because back()
    // needs a non-empty string.
    atlas->m_strImage = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + image;
    std::string picture = resolveResourcePath(atlas->m_strImage);
    if (picture.empty()) return fail("picture not found", atlas->m_strImage);
    // The size has to be known before the regions are read, as each one is checked against it. It
    // is read through the resolved path, while m_strImage keeps the resource name.
    if (!TextureCache::readPngSize(picture, &atlas->m_imageSize)) return fail("picture is not a PNG", picture);

    // The member may be absent: cJSON_ArrayForEach over null runs zero times, leaving a valid
    // atlas without regions.
    const cJSON* regions = cJSON_GetObjectItemCaseSensitive(root.get(), "regions");
    if (regions && !cJSON_IsObject(regions)) return fail("regions is not an object", dir);
    const cJSON* r = nullptr;
    cJSON_ArrayForEach(r, regions) {
        std::string name = r->string ? r->string : "";
        // cJSON keeps repeated member names as separate items, so duplicates have to be caught
        // here. Otherwise findRegion would reach only the first of them.
        if (name.empty() || atlas->findRegion(name)) return fail("region without a name or twice", name);
        if (!cJSON_IsArray(r) || cJSON_GetArraySize(r) != 4) return fail("region is not [x, y, w, h]", name);
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const cJSON* n = cJSON_GetArrayItem(r, i);
            if (!isFiniteNumber(n)) return fail("region is not [x, y, w, h]", name);
            v[i] = static_cast<float>(n->valuedouble);
        }
        const Size& size = atlas->m_imageSize;
        // Touching the edge is allowed: in a picture 64 wide, x = 32 with width 32 ends at 64 and
        // passes, while x = 33 ends at 65 and fails. Empty rectangles are refused.
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > size.width || v[1] + v[3] > size.height)
            return fail("region outside the picture", name);
        atlas->m_regions.push_back(Region{name, Rect(v[0], v[1], v[2], v[3])});
    }
    return atlas.release();
}

// Names are compared exactly, including case. The pointer leads into the atlas's own vector, so it
// must not be used after the atlas is deleted.
const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const Region& r : m_regions)
        if (r.name == name) return &r;
    return nullptr;
}

// --- data ---------------------------------------------------------------------------------------

int SkeletonData::findBone(const std::string& name) const {
    // The index found here is what slots, child bones and timelines store, so the order of m_bones
    // must not change once something refers to it. The reader refuses duplicate names, which makes
    // the first match the only one.
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// As with bones, the index is kept by the slot timelines, and -1 means there is no such slot.
int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into m_animations and is good only as long as the skeleton is.
const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationData& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

// --- reader -------------------------------------------------------------------------------------

SkeletonData* SkeletonJson::fail(const std::string& error) {
    // Returns null so that a reading step can record, log and leave in one statement. The caller's
    // unique_ptrs then free the tree and the unfinished skeleton.
    m_strError = error;
    engine::log("%s(%u): \"skeleton: %s\"", __FILE__, (unsigned)__LINE__, error.c_str());
    return nullptr;
}

// Expects data to hold all its bones and slots already, and "duration" to have been checked by the
// caller, since it is used here without a test. On an error anim may be partly filled and has to
// be thrown away.
std::string SkeletonJson::readTimelines(const cJSON* json, const SkeletonData& data, AnimationData* anim) const {
    // The duration as written (the float kept in the animation may fall just short of it).
    const double duration = cJSON_GetObjectItemCaseSensitive(json, "duration")->valuedouble;
    const float scale = m_fScale;
    const cJSON* bones = cJSON_GetObjectItemCaseSensitive(json, "bones");
    if (bones && !cJSON_IsObject(bones)) return "bones is not an object";
    const cJSON* b = nullptr;
    cJSON_ArrayForEach(b, bones) {
        const std::string name = b->string ? b->string : "";
        BoneTimeline timeline;
        timeline.bone = data.findBone(name);
        if (timeline.bone < 0) return "bone [" + name + "] not found";
        if (!cJSON_IsObject(b)) return "bone [" + name + "] is not an object";
        // Compared by index against the timelines already stored, which leaves at most one
        // BoneTimeline for each bone in an animation.
        for (const BoneTimeline& other : anim->bones)
            if (other.bone == timeline.bone) return "bone [" + name + "] is there twice";
        const cJSON* t = nullptr;
        cJSON_ArrayForEach(t, b) {
            const std::string kind = t->string ? t->string : "";
            std::string error;
            // Only translations are lengths and take the reader's scale. Angles and scale factors
            // do not depend on the size of the figure, so they are read with a factor of 1.
            if (kind == "translate")
                error = readKeys(t, duration, &timeline.translate,
                                 [scale](const cJSON* k, TimelineKey* key) { return readNumbers(k, key, {"x", "y"}, scale); });
            else if (kind == "rotate")
                error = readKeys(t, duration, &timeline.rotate,
                                 [](const cJSON* k, TimelineKey* key) { return readNumbers(k, key, {"angle"}, 1); });
            else if (kind == "scale")
                error = readKeys(t, duration, &timeline.scale,
                                 [](const cJSON* k, TimelineKey* key) { return readNumbers(k, key, {"x", "y"}, 1); });
            else
                error = "is not a bone timeline (translate, rotate, scale)";
            // The text grows outwards: readKeys gives "has keys out of time order", this makes it
            // "bone [body] rotate has keys out of time order", and the caller puts the animation's
            // name in front.
            if (!error.empty()) return "bone [" + name + "] " + kind + " " + error;
        }
        // A bone listed with an empty object is stored too, and then hasTimelines() is true
        // although there are no keys.
        anim->bones.push_back(std::move(timeline));
    }

    const cJSON* slots = cJSON_GetObjectItemCaseSensitive(json, "slots");
    if (slots && !cJSON_IsObject(slots)) return "slots is not an object";
    const cJSON* s = nullptr;
    cJSON_ArrayForEach(s, slots) {
        const std::string name = s->string ? s->string : "";
        SlotTimeline timeline;
        timeline.slot = data.findSlot(name);
        if (timeline.slot < 0) return "slot [" + name + "] not found";
        if (!cJSON_IsObject(s)) return "slot [" + name + "] is not an object";
        for (const SlotTimeline& other : anim->slots)
            if (other.slot == timeline.slot) return "slot [" + name + "] is there twice";
        // A local copy lets the lambda below capture just the pointer instead of the whole reader.
        const SkeletonAtlas* atlas = m_pAtlas;
        const cJSON* t = nullptr;
        cJSON_ArrayForEach(t, s) {
            const std::string kind = t->string ? t->string : "";
            std::string error;
            if (kind == "attachment") {
                // Attachment keys carry a name instead of numbers and do not go through readCurve,
                // so a "curve" member in one is ignored.
                error = readKeys(t, duration, &timeline.attachment, [atlas](const cJSON* k, AttachmentKey* key) {
                    const cJSON* n = cJSON_GetObjectItemCaseSensitive(k, "name");
                    if (!cJSON_IsString(n) || !n->valuestring) return false;
                    key->attachment = n->valuestring;
                    // The empty name hides the slot and needs no region. Without an atlas there is
                    // nothing to check against, so any name is accepted.
                    return !atlas || key->attachment.empty() || atlas->findRegion(key->attachment) != nullptr;
                });
            } else if (kind == "color") {
                error = readKeys(t, duration, &timeline.color, [](const cJSON* k, TimelineKey* key) {
                    Color4B c;
                    // optionalColor treats an absent member as white, so its presence is tested
                    // first; a key without a colour is an error here.
                    if (!cJSON_GetObjectItemCaseSensitive(k, "color") || !optionalColor(k, "color", &c)) return false;
                    key->value[0] = c.r, key->value[1] = c.g, key->value[2] = c.b, key->value[3] = c.a;
                    return readCurve(k, key);
                });
            } else if (kind == "alpha") {
                error = readKeys(t, duration, &timeline.alpha, [](const cJSON* k, TimelineKey* key) {
                    // Alpha is range-checked after reading but not rounded: 127.5 stays 127.5,
                    // whereas a colour key's parts are rounded to whole steps.
                    return readNumbers(k, key, {"alpha"}, 1) && key->value[0] >= 0 && key->value[0] <= 255;
                });
            } else {
                error = "is not a slot timeline (attachment, color, alpha)";
            }
            if (!error.empty()) return "slot [" + name + "] " + kind + " " + error;
        }
        anim->slots.push_back(std::move(timeline));
    }
    return std::string();
}

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& file) {
    std::string text;
    if (!readResource(file, &text, nullptr)) return fail("file [" + file + "] cannot be read");
    return readSkeletonData(text);
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json) {
    // Clears the reason left by an earlier read, so getError() is empty after a success.
    m_strError.clear();
    // The finite test is also what stops NaN, for which the comparison with 0 is false.
    if (!std::isfinite(m_fScale) || m_fScale <= 0) return fail("scale is not a positive number");
    JsonPtr root(cJSON_ParseWithLength(json.data(), json.size()));
    if (!root || !cJSON_IsObject(root.get())) return fail("not a skeleton file");
    std::unique_ptr<SkeletonData> data(new SkeletonData());
    data->m_fScale = m_fScale;

    const cJSON* bones = cJSON_GetObjectItemCaseSensitive(root.get(), "bones");
    if (!cJSON_IsArray(bones) || cJSON_GetArraySize(bones) == 0) return fail("no bones");
    const cJSON* b = nullptr;
    cJSON_ArrayForEach(b, bones) {
        BoneData bone;
        const char* name = stringMember(b, "name");
        if (!cJSON_IsObject(b) || !name || !*name) return fail("a bone has no name");
        bone.name = name;
        if (data->findBone(bone.name) >= 0) return fail("bone [" + bone.name + "] is there twice");
        if (cJSON_GetObjectItemCaseSensitive(b, "parent")) {
            const char* parent = stringMember(b, "parent");
            // Only earlier bones are stored at this point, and the bone itself is not among them.
            // A parent's index is therefore always smaller than its child's, which rules out loops
            // and lets a single pass in order meet parents first.
            bone.parent = parent ? data->findBone(parent) : -1;
            if (bone.parent < 0) return fail("bone [" + bone.name + "]: parent not found before it");
        }
        if (!optionalNumber(b, "x", 0, &bone.x) || !optionalNumber(b, "y", 0, &bone.y))
            return fail("bone [" + bone.name + "]: position is not a number");
        if (!optionalNumber(b, "rotation", 0, &bone.rotation) || !optionalNumber(b, "scaleX", 1, &bone.scaleX) ||
            !optionalNumber(b, "scaleY", 1, &bone.scaleY))
            return fail("bone [" + bone.name + "]: rotation or scale is not a number");
        // Just the position is a length: with a scale of 0.5, y = 40 is stored as 20, while
        // rotation, scaleX and scaleY stay as written.
        bone.x *= m_fScale;
        bone.y *= m_fScale;
        data->m_bones.push_back(bone);
    }

    const cJSON* slots = cJSON_GetObjectItemCaseSensitive(root.get(), "slots");
    if (slots && !cJSON_IsArray(slots)) return fail("slots is not a list");
    const cJSON* s = nullptr;
    cJSON_ArrayForEach(s, slots) {
        SlotData slot;
        const char* name = stringMember(s, "name");
        if (!cJSON_IsObject(s) || !name || !*name) return fail("a slot has no name");
        slot.name = name;
        if (data->findSlot(slot.name) >= 0) return fail("slot [" + slot.name + "] is there twice");
        const char* bone = stringMember(s, "bone");
        // Unlike a bone's parent, this member is required: a slot without a bone fails the same
        // way as one naming an unknown bone.
        slot.bone = bone ? data->findBone(bone) : -1;
        if (slot.bone < 0) return fail("slot [" + slot.name + "]: bone not found");
        // Absent and wrongly typed are kept apart: a slot without the member starts with nothing
        // shown, but a number in its place is an error.
        if (cJSON_GetObjectItemCaseSensitive(s, "attachment")) {
            const char* attachment = stringMember(s, "attachment");
            if (!attachment) return fail("slot [" + slot.name + "]: attachment is not a text");
            slot.attachment = attachment;
        }
        if (m_pAtlas && !slot.attachment.empty() && !m_pAtlas->findRegion(slot.attachment))
            return fail("slot [" + slot.name + "]: region [" + slot.attachment + "] not in the atlas");
        if (!optionalColor(s, "color", &slot.color))
            return fail("slot [" + slot.name + "]: color is not [r, g, b, a] in 0..255");
        data->m_slots.push_back(slot);
    }

    const cJSON* animations = cJSON_GetObjectItemCaseSensitive(root.get(), "animations");
    if (animations && !cJSON_IsObject(animations)) return fail("animations is not an object");
    const cJSON* a = nullptr;
    cJSON_ArrayForEach(a, animations) {
        AnimationData anim;
        anim.name = a->string ? a->string : "";
        if (anim.name.empty() || !cJSON_IsObject(a)) return fail("an animation has no name");
        if (data->findAnimation(anim.name)) return fail("animation [" + anim.name + "] is there twice");
        // Checked before the events and timelines, which both measure their times against it. Zero
        // is allowed, and then each time must be 0 as well.
        const cJSON* duration = cJSON_GetObjectItemCaseSensitive(a, "duration");
        if (!isFiniteNumber(duration) || duration->valuedouble < 0)
            return fail("animation [" + anim.name + "]: duration is not a number of seconds");
        anim.duration = static_cast<float>(duration->valuedouble);
        const cJSON* events = cJSON_GetObjectItemCaseSensitive(a, "events");
        if (events && !cJSON_IsArray(events)) return fail("animation [" + anim.name + "]: events is not a list");
        const cJSON* e = nullptr;
        cJSON_ArrayForEach(e, events) {
            EventData event;
            const char* name = stringMember(e, "name");
            if (!cJSON_IsObject(e) || !name || !*name) return fail("animation [" + anim.name + "]: an event has no name");
            event.name = name;
            const cJSON* time = cJSON_GetObjectItemCaseSensitive(e, "time");
            if (!isFiniteNumber(time) || time->valuedouble < 0 || time->valuedouble > duration->valuedouble)
                return fail("animation [" + anim.name + "]: event [" + event.name + "] is not within the animation");
            event.time = static_cast<float>(time->valuedouble);
            anim.events.push_back(event);
        }
        // Events may be written in any order, unlike keys, which are refused when out of order.
        // Times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5 with the first 0.5 still ahead of the second.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& l, const EventData& r) { return l.time < r.time; });
        // Has to come after the bone and slot loops, because the timelines look their names up in
        // the skeleton under construction.
        const std::string error = readTimelines(a, *data, &anim);
        if (!error.empty()) return fail("animation [" + anim.name + "]: " + error);
        data->m_animations.push_back(std::move(anim));
    }
    return data.release();
}

}  // namespace engine
