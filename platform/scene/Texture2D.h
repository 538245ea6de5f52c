#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace engine {

// A picture known by name. Headless it is data only: its pixel size (read from the file's
// header when it can be found) and its use count. The drawing back end loads pixels on demand.
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& key, const Size& pixelSize);
    const std::string& getPath() const { return m_strPath; }
    const Size& getContentSize() const { return m_size; }
    float getPixelsWide() const { return m_size.width; }
    float getPixelsHigh() const { return m_size.height; }
    // False when the file could not be found (the back end draws a placeholder).
    bool isLoaded() const { return m_bLoaded; }
    void setLoaded(bool loaded) { m_bLoaded = loaded; }
    // A picture made in memory (a read-back frame, an off-screen drawing): straight RGBA rows,
    // top row first. Empty for a picture that comes from a file.
    bool hasPixels() const { return !m_pixels.empty(); }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    // Distinct for every texture made in this process.
    uint64_t getSerial() const { return m_uSerial; }

private:
    friend class TextureCache;
    std::string m_strPath;
    Size m_size;
    bool m_bLoaded = false;
    std::vector<uint8_t> m_pixels;
    uint64_t m_uSerial = 0;
};

// Cache of pictures by name. "Remove unused" drops those that only the cache still holds.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();
    // Returns the cached or new texture, or null for an empty name or a file that cannot be found.
    Texture2D* addImage(const std::string& path);
    // Registers a picture made in memory under `key` (replacing one of that key). Null when the
    // size is not positive or the data is not width x height x 4 bytes.
    Texture2D* addImageWithPixels(const std::string& key, int width, int height, std::vector<uint8_t> rgba);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }
    // Reads the pixel size of a PNG file's header; false when it is not a PNG.
    static bool readPngSize(const std::string& fullPath, Size* size);

private:
    ~TextureCache();
    std::map<std::string, Texture2D*> m_textures;
    std::map<std::string, bool> m_missing;  // names already logged as missing
};

}  // namespace engine
