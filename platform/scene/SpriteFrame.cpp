/*
 * Keeps a shared cache of named atlas frames, filled from JSON files that hold an image name and
 * an object of four-number rectangles. The cache retains its frames and remembers which file each
 * loaded frame came from. Purging unused frames leaves a note of their file, so a later lookup by
 * name loads that atlas again on demand. Removing a file's frames or clearing the cache drops
 * those notes too, and such names then stay unknown until the atlas is added again.
 */
#include "scene/SpriteFrame.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "scene/ResourcePath.h"
#include "scene/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect) {
    SpriteFrame* f = new SpriteFrame();
    f->m_strTextureName = textureName;
    f->m_rect = rect;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    SpriteFrame* f = create(texture->getPath(), rect);
    f->m_pTexture = texture;
    texture->retain();
    return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_pTexture); }

// Retains the same texture instead of copying it. Without a texture object, only the name and
// rectangle carry over.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = m_pTexture ? createWithTexture(m_pTexture, m_rect) : create(m_strTextureName, m_rect);
    f->m_bRotated = m_bRotated;
    return f;
}

namespace {
SpriteFrameCache* g_frameCache = nullptr;

bool readWholeFile(const std::string& path, std::string* out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    size_t n;
    out->clear();
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) out->append(buf, n);
    fclose(f);
    return true;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_frameCache) g_frameCache = new SpriteFrameCache();
    return g_frameCache;
}

void SpriteFrameCache::destroyInstance() {
    delete g_frameCache;
    g_frameCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    if (isSpriteFramesWithFileLoaded(atlasFile)) return true;
    std::string full = resolveResourcePath(atlasFile);
    std::string text;
    if (full.empty() || !readWholeFile(full, &text)) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "atlas file", atlasFile.c_str());
        return false;
    }
    std::unique_ptr<cJSON, void (*)(cJSON*)> root(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
    const cJSON* image = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "image") : nullptr;
    const cJSON* frames = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "frames") : nullptr;
    // Also covers text that failed to parse: both pointers are then null, and the cJSON type
    // checks return false for null.
    if (!cJSON_IsString(image) || !cJSON_IsObject(frames)) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "atlas format", atlasFile.c_str());
        return false;
    }
    std::string imageName = image->valuestring;
    for (const cJSON* item = frames->child; item; item = item->next) {
        // A malformed entry is logged and skipped while the rest of the atlas still loads. Inside
        // a valid array of four, an element that is not a number counts as 0.
        if (!item->string || !cJSON_IsArray(item) || cJSON_GetArraySize(item) != 4) {
            log("%s(%u): CHECKC(%s) %s", __FILE__, (unsigned)__LINE__, "frame rect", atlasFile.c_str());
            continue;
        }
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const cJSON* n = cJSON_GetArrayItem(item, i);
            v[i] = cJSON_IsNumber(n) ? static_cast<float>(n->valuedouble) : 0.0f;
        }
        addSpriteFrame(SpriteFrame::create(imageName, Rect(v[0], v[1], v[2], v[3])), item->string);
        // Recorded after addSpriteFrame, because replacing a frame of the same name erases its
        // file entry.
        m_frameFile[item->string] = atlasFile;
        m_droppedFrameFile.erase(item->string);
    }
    m_loadedFiles[atlasFile] = true;
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    return m_loadedFiles.count(atlasFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the removal, so adding a frame again under its own name does not destroy it
    // when the cache's old reference is released.
    frame->retain();
    removeSpriteFrameByName(name);
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second;
    auto dropped = m_droppedFrameFile.find(name);
    if (dropped == m_droppedFrameFile.end()) return nullptr;
    // Copied, because the erase on the next line destroys the string inside the map. Erasing
    // before the load also means a failed reload is tried only once; later lookups return null
    // straight away.
    const std::string atlasFile = dropped->second;
    m_droppedFrameFile.erase(dropped);
    if (!addSpriteFramesWithFile(atlasFile)) return nullptr;
    it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    SpriteFrame* f = it->second;
    m_frames.erase(it);
    m_frameFile.erase(name);
    f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasFile) {
    // Names are gathered first, since removeSpriteFrameByName erases from m_frameFile and would
    // invalidate the iterator of a loop over it.
    std::vector<std::string> names;
    for (auto& kv : m_frameFile)
        if (kv.second == atlasFile) names.push_back(kv.first);
    for (auto& n : names) removeSpriteFrameByName(n);
    for (auto it = m_droppedFrameFile.begin(); it != m_droppedFrameFile.end();)
        it = it->second == atlasFile ? m_droppedFrameFile.erase(it) : std::next(it);
    m_loadedFiles.erase(atlasFile);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    // A count of 1 means that only the cache holds the frame.
    for (auto& kv : m_frames)
        if (kv.second->getReferenceCount() == 1) unused.push_back(kv.first);
    for (auto& name : unused) {
        auto file = m_frameFile.find(name);
        if (file != m_frameFile.end()) {
            // Clears the loaded mark so that addSpriteFramesWithFile will read the file again. If
            // an atlas has frames a and b and only b is in use, a is dropped; asking for a later
            // reloads both, and the cache gets a new b while current holders keep the old one.
            // Frames added by hand have no file and cannot come back this way.
            m_loadedFiles.erase(file->second);
            m_droppedFrameFile[name] = file->second;
        }
        removeSpriteFrameByName(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& kv : m_frames) kv.second->release();
    m_frames.clear();
    m_frameFile.clear();
    m_loadedFiles.clear();
    m_droppedFrameFile.clear();
}

}  // namespace engine
