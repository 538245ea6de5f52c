/*
 * Keeps a cache of named textures in which each entry owns one reference, so a name leads to one
 * object until it is removed. A picture enters either from a file, of which only the PNG header is
 * read, or as finished RGBA bytes. Both ways make an autoreleased texture and retain it for the
 * map; removal gives that reference back. Nothing here takes a lock, so the calls belong on one
 * thread.
 */
#include "scene/Texture2D.h"

#include <cstdio>

#include "base/FrameDirty.h"
#include "base/Log.h"
#include "scene/ResourcePath.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& key, const Size& pixelSize) {
    // Starts at 1, so the member's default 0 never names a made texture. A replacement under the
    // same key gets a new serial, which tells it from the old one.
    static uint64_t s_uNextSerial = 1;
    Texture2D* t = new Texture2D();
    t->m_uSerial = s_uNextSerial++;
    t->m_strPath = key;
    t->m_size = pixelSize;
    t->autorelease();
    return t;
}

namespace {
TextureCache* g_textureCache = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!g_textureCache) g_textureCache = new TextureCache();
    return g_textureCache;
}

void TextureCache::destroyInstance() {
    delete g_textureCache;
    g_textureCache = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

bool TextureCache::readPngSize(const std::string& fullPath, Size* size) {
    FILE* f = fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    unsigned char header[24];
    size_t n = fread(header, 1, sizeof(header), f);
    fclose(f);
    // The 24 bytes are this signature (8), the first chunk's length and type (4 + 4), then width
    // at 16 and height at 20.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n < sizeof(header)) return false;
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return false;
    // PNG numbers have the high byte first: 00 00 01 00 gives 256.
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    size->width = static_cast<float>(be32(16));
    size->height = static_cast<float>(be32(20));
    return true;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second;
    std::string full = resolveResourcePath(path);
    if (full.empty()) {
        // Logged once per name; the back end draws a placeholder.
        if (!m_missing[path]) log("%s(%u): \"missing picture %s\"", __FILE__, (unsigned)__LINE__, path.c_str());
        // The mark only silences the log; the path is resolved again on each call, so a file that
        // turns up later still loads.
        m_missing[path] = true;
        return nullptr;
    }
    Size size;
    // A file that is found but is no PNG still becomes a loaded texture, of size 0 x 0.
    if (!readPngSize(full, &size)) size = Size(0, 0);
    Texture2D* t = Texture2D::create(path, size);
    t->setLoaded(true);
    t->retain();
    m_textures[path] = t;
    return t;
}

Texture2D* TextureCache::addImageWithPixels(const std::string& key, int width, int height, std::vector<uint8_t> rgba) {
    markFrameDirty();
    // A 2 x 3 picture needs 24 bytes. Checking before the removal below keeps the old picture when
    // the new data is bad.
    if (key.empty() || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "picture data", key.c_str());
        return nullptr;
    }
    removeTextureForKey(key);
    Texture2D* t = Texture2D::create(key, Size(static_cast<float>(width), static_cast<float>(height)));
    t->m_pixels = std::move(rgba);
    t->setLoaded(true);
    t->retain();
    m_textures[key] = t;
    return t;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    markFrameDirty();
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return;
    Texture2D* t = it->second;
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& kv : m_textures) kv.second->release();
    m_textures.clear();
}

}  // namespace engine
