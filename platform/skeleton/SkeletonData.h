#pragma once
#include <string>
#include <vector>

#include "base/Types.h"

struct cJSON;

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
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // "" shows nothing
    Color4B color = Color4B::WHITE;  // multiplies the node's displayed colour and opacity
};

// A key of a number timeline: up to four values at a time. From a linear key the values move
// evenly to the next key's; a stepped key holds its values until the next key.
struct TimelineKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    bool stepped = false;
};

struct AttachmentKey {
    float time = 0;
    std::string attachment;  // "" hides the slot
};

// What an animation does to one bone. Translate keys (x, y) move it from its set-up place,
// rotate keys (angle) turn it from its set-up rotation, scale keys (x, y) multiply its set-up
// scale. Keys are in time order.
struct BoneTimeline {
    int bone = 0;
    std::vector<TimelineKey> translate, rotate, scale;
};

// What an animation does to one slot: attachment switches, colour keys (r, g, b, a in 0..255)
// and alpha keys (a in 0..255, applied after the colour).
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<TimelineKey> color, alpha;
};

struct EventData {
    std::string name;
    float time = 0;  // seconds from the start of the animation
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<EventData> events;  // in time order (ties keep file order)
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    bool hasTimelines() const { return !bones.empty() || !slots.empty(); }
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

// Reads skeleton files (JSON; Resources/skeleton/README.md describes every member):
//   {"bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": [255, 255, 255, 255]}],
//    "animations": {"idle": {"duration": 1.0, "events": [{"name": "step", "time": 0.5}],
//        "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 4}],
//                           "rotate": [{"time": 0, "angle": 0, "curve": "stepped"}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"body": {"attachment": [{"time": 0, "name": "body"}],
//                           "color": [{"time": 0, "color": [255, 255, 255, 255]}],
//                           "alpha": [{"time": 0, "alpha": 255}]}}}}}
// A bone's parent comes before it. Positions and translations are multiplied by the scale. Keys
// lie within the animation and in time order. With an atlas, every attachment must name one of
// its regions.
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
    // The bone and slot timelines of one animation into anim; an error text, or "" when sound.
    std::string readTimelines(const cJSON* json, const SkeletonData& data, AnimationData* anim) const;

    const SkeletonAtlas* m_pAtlas;
    float m_fScale = 1.0f;
    std::string m_strError;
};

}  // namespace engine
