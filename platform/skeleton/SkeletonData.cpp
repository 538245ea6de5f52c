#include "skeleton/SkeletonData.h"

#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/Log.h"
#include "scene/ResourcePath.h"
#include "scene/Texture2D.h"

namespace engine {
namespace {
// Skeleton and atlas files are small; anything larger is not one of ours.
constexpr long kMaxFileBytes = 16L * 1024 * 1024;

struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Whole file by resource name; false when it cannot be found or read.
bool readResource(const std::string& name, std::string* out, std::string* fullPath) {
    std::string path = resolveResourcePath(name);
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
        if (data.size() + n > static_cast<size_t>(kMaxFileBytes)) {
            ok = false;
            break;
        }
        data.append(buf, n);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) return false;
    *out = std::move(data);
    if (fullPath) *fullPath = path;
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isFiniteNumber(const cJSON* item) { return cJSON_IsNumber(item) && std::isfinite(item->valuedouble); }

// An optional number member: absent gives the fallback; present must be a finite number.
bool optionalNumber(const cJSON* object, const char* key, float fallback, float* out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item) {
        *out = fallback;
        return true;
    }
    if (!isFiniteNumber(item)) return false;
    *out = static_cast<float>(item->valuedouble);
    return true;
}

const char* stringMember(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : nullptr;
}
}  // namespace

// --- atlas --------------------------------------------------------------------------------------

SkeletonAtlas* SkeletonAtlas::createFromFile(const std::string& file) {
    std::string text, full;
    if (!readResource(file, &text, &full)) {
        engine::log("%s(%u): \"atlas [%s] cannot be read\"", __FILE__, (unsigned)__LINE__, file.c_str());
        return nullptr;
    }
    // The picture's name is relative to the atlas's own name, so the resource lookup finds it.
    return createFromText(text, folderOf(file));
}

SkeletonAtlas* SkeletonAtlas::createFromText(const std::string& text, const std::string& dir) {
    auto fail = [](const char* why, const std::string& what) -> SkeletonAtlas* {
        engine::log("%s(%u): \"atlas: %s [%s]\"", __FILE__, (unsigned)__LINE__, why, what.c_str());
        return nullptr;
    };
    JsonPtr root(cJSON_ParseWithLength(text.data(), text.size()));
    if (!root || !cJSON_IsObject(root.get())) return fail("not an atlas", dir);
    const char* image = stringMember(root.get(), "image");
    if (!image || !*image) return fail("no image", dir);

    std::unique_ptr<SkeletonAtlas> atlas(new SkeletonAtlas());
    atlas->m_strImage = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + image;
    std::string picture = resolveResourcePath(atlas->m_strImage);
    if (picture.empty()) return fail("picture not found", atlas->m_strImage);
    if (!TextureCache::readPngSize(picture, &atlas->m_imageSize)) return fail("picture is not a PNG", picture);

    const cJSON* regions = cJSON_GetObjectItemCaseSensitive(root.get(), "regions");
    if (regions && !cJSON_IsObject(regions)) return fail("regions is not an object", dir);
    const cJSON* r = nullptr;
    cJSON_ArrayForEach(r, regions) {
        std::string name = r->string ? r->string : "";
        if (name.empty() || atlas->findRegion(name)) return fail("region without a name or twice", name);
        if (!cJSON_IsArray(r) || cJSON_GetArraySize(r) != 4) return fail("region is not [x, y, w, h]", name);
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const cJSON* n = cJSON_GetArrayItem(r, i);
            if (!isFiniteNumber(n)) return fail("region is not [x, y, w, h]", name);
            v[i] = static_cast<float>(n->valuedouble);
        }
        const Size& size = atlas->m_imageSize;
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > size.width || v[1] + v[3] > size.height)
            return fail("region outside the picture", name);
        atlas->m_regions.push_back(Region{name, Rect(v[0], v[1], v[2], v[3])});
    }
    return atlas.release();
}

const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const Region& r : m_regions)
        if (r.name == name) return &r;
    return nullptr;
}

// --- data ---------------------------------------------------------------------------------------

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationData& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

// --- reader -------------------------------------------------------------------------------------

SkeletonData* SkeletonJson::fail(const std::string& error) {
    m_strError = error;
    engine::log("%s(%u): \"skeleton: %s\"", __FILE__, (unsigned)__LINE__, error.c_str());
    return nullptr;
}

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& file) {
    std::string text;
    if (!readResource(file, &text, nullptr)) return fail("file [" + file + "] cannot be read");
    return readSkeletonData(text);
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json) {
    m_strError.clear();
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
            bone.parent = parent ? data->findBone(parent) : -1;
            if (bone.parent < 0) return fail("bone [" + bone.name + "]: parent not found before it");
        }
        if (!optionalNumber(b, "x", 0, &bone.x) || !optionalNumber(b, "y", 0, &bone.y))
            return fail("bone [" + bone.name + "]: position is not a number");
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
        slot.bone = bone ? data->findBone(bone) : -1;
        if (slot.bone < 0) return fail("slot [" + slot.name + "]: bone not found");
        if (cJSON_GetObjectItemCaseSensitive(s, "attachment")) {
            const char* attachment = stringMember(s, "attachment");
            if (!attachment) return fail("slot [" + slot.name + "]: attachment is not a text");
            slot.attachment = attachment;
        }
        if (m_pAtlas && !slot.attachment.empty() && !m_pAtlas->findRegion(slot.attachment))
            return fail("slot [" + slot.name + "]: region [" + slot.attachment + "] not in the atlas");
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
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& l, const EventData& r) { return l.time < r.time; });
        data->m_animations.push_back(std::move(anim));
    }
    return data.release();
}

}  // namespace engine
