#pragma once
#include <string>
#include <vector>

#include "base/Types.h"

namespace engine {

// One picture with named rectangles in it. Atlas file (JSON):
//   {"image": "figure.png", "regions": {"body": [x, y, width, height], ...}}
// The image is found beside the atlas file; every region must lie inside the picture.
class SkeletonAtlas {
public:
    struct Region {
        std::string name;
        Rect rect;  // in pixels, origin at the picture's top left
    };

    // Null, with a logged reason, when the file or its picture cannot be read.
    static SkeletonAtlas* createFromFile(const std::string& file);
    // As above from text already read; dir is the folder the image name is relative to.
    static SkeletonAtlas* createFromText(const std::string& text, const std::string& dir);

    // Resource name of the picture (as found by the resource lookup) and its pixel size.
    const std::string& getImage() const { return m_strImage; }
    const Size& getImageSize() const { return m_imageSize; }
    const std::vector<Region>& getRegions() const { return m_regions; }
    const Region* findRegion(const std::string& name) const;

private:
    SkeletonAtlas() = default;
    std::string m_strImage;
    Size m_imageSize;
    std::vector<Region> m_regions;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // "" shows nothing
};

struct EventData {
    std::string name;
    float time = 0;  // seconds from the start of the animation
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<EventData> events;  // in time order (ties keep file order)
};

// A skeleton as read from its file; shared by every animation node made from it.
class SkeletonData {
public:
    const std::vector<BoneData>& getBones() const { return m_bones; }
    const std::vector<SlotData>& getSlots() const { return m_slots; }
    const std::vector<AnimationData>& getAnimations() const { return m_animations; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    // The scale the file was read with (positions are already multiplied by it).
    float getScale() const { return m_fScale; }

private:
    friend class SkeletonJson;
    float m_fScale = 1.0f;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<AnimationData> m_animations;
};

// Reads skeleton files (JSON):
//   {"bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 40}],
//    "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
//    "animations": {"idle": {"duration": 1.0, "events": [{"name": "step", "time": 0.5}]}}}
// A bone's parent comes before it. Positions are multiplied by the scale. With an atlas, every
// attachment must name one of its regions.
class SkeletonJson {
public:
    explicit SkeletonJson(const SkeletonAtlas* atlas = nullptr) : m_pAtlas(atlas) {}
    void setScale(float scale) { m_fScale = scale; }
    float getScale() const { return m_fScale; }

    // A new skeleton the caller owns, or null: then getError() says why, and it is logged.
    SkeletonData* readSkeletonDataFile(const std::string& file);
    SkeletonData* readSkeletonData(const std::string& json);
    const std::string& getError() const { return m_strError; }

private:
    SkeletonData* fail(const std::string& error);

    const SkeletonAtlas* m_pAtlas;
    float m_fScale = 1.0f;
    std::string m_strError;
};

}  // namespace engine
