#pragma once
#include <map>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"

namespace engine {

class Texture2D;

// A rectangle of a texture, usually one picture of an atlas.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;
    const std::string& getTextureName() const { return m_strTextureName; }
    Texture2D* getTexture() const { return m_pTexture; }
    const Rect& getRect() const { return m_rect; }
    const Size& getOriginalSize() const { return m_rect.size; }
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    SpriteFrame* clone() const;

private:
    std::string m_strTextureName;
    Texture2D* m_pTexture = nullptr;
    Rect m_rect;
    bool m_bRotated = false;
};

// Frames by name, loaded from atlas files. Our atlas file is JSON:
//   {"image": "ui/icons.png", "frames": {"icon_gold.png": [x, y, w, h], ...}}
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();
    // Loads every frame of an atlas; false (and a log line) when the file is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // A frame that the unused-frame clean dropped comes back: its atlas is read again.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& atlasFile);
    // Drops frames that only the cache still holds; asking for one of them later reads its atlas
    // again, so the memory comes back and no picture goes missing.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    ~SpriteFrameCache();
    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::string> m_frameFile;  // frame name -> atlas it came from
    std::map<std::string, bool> m_loadedFiles;
    std::map<std::string, std::string> m_droppedFrameFile;  // dropped as unused -> its atlas
};

}  // namespace engine
