#pragma once
#include "base/FrameDirty.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/Node.h"
#include "skeleton/SkeletonData.h"

namespace engine {

enum class SkeletonEventType { Event, Complete };

// A bone in the current pose. World positions are in the skeleton node's own space, flips applied.
// The local values are the animated ones (set-up plus the current animation's timelines).
struct SkeletonBone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
    float worldX = 0, worldY = 0;
    // Bone space to the skeleton's unflipped space: x' = a*x + c*y, y' = b*x + d*y.
    float a = 1, b = 0, c = 0, d = 1;
};

struct SkeletonSlot {
    const SlotData* data = nullptr;
    const SkeletonBone* bone = nullptr;
    std::string attachment;
    Color4B color = Color4B::WHITE;
};

// A node that plays one skeleton's animations on track 0.
//
// update(dt) advances the track by dt times the time scale and fires, in time order, each event
// the time passed over (an event at the very start fires on the first update), then, for an
// animation played once, its completion as it reaches the end; a finished track holds its end.
// A looping animation fires its events once per pass and never completes. The node updates
// itself every frame while it is running.
//
// The pose follows the track: after every update the bones and slots are the set-up pose with
// the animation's timelines applied at the track time (a loop at its time within the pass), and
// when an event fires the pose is the one of the event's own time, so a listener that reads a
// bone sees where it stands at that moment. Setting an animation poses its first key at once;
// clearing the track goes back to the set-up pose.
class SkeletonAnimation : public Node {
public:
    using EventListener = std::function<void(int trackIndex, const EventData& event)>;
    using CompleteListener = std::function<void(int trackIndex)>;

    // Null for null data. With ownsData the node deletes the data when it dies.
    static SkeletonAnimation* createWithData(SkeletonData* data, bool ownsData = false);
    ~SkeletonAnimation() override;

    SkeletonData* getSkeletonData() const { return m_pData; }
    bool ownsSkeletonData() const { return m_bOwnsData; }

    // Starts the named animation from its beginning. False (and the track unchanged) when the
    // skeleton has no such animation; only track 0 exists.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    // The animation on the track (also once finished), or null.
    const AnimationData* getCurrent(int trackIndex = 0) const;
    // Seconds since the track's animation started, passes of a loop included.
    float getTrackTime(int trackIndex = 0) const;
    bool isComplete(int trackIndex = 0) const;

    void setToSetupPose();
    void setTimeScale(float scale) { m_fTimeScale = scale; }
    float getTimeScale() const { return m_fTimeScale; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool getFlipX() const { return m_bFlipX; }
    bool getFlipY() const { return m_bFlipY; }

    const SkeletonBone* findBone(const std::string& name) const;
    const SkeletonSlot* findSlot(const std::string& name) const;
    const std::vector<SkeletonBone>& getBones() const { return m_bones; }
    const std::vector<SkeletonSlot>& getSlots() const { return m_slots; }

    void update(float dt) override;

    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { m_completeListener = std::move(listener); }

    // Every event and completion passes here; the default hands them to the listeners. event is
    // null for a completion.
    virtual void onAnimationStateEvent(int trackIndex, SkeletonEventType type, const EventData* event);

    // Test hook: plays the rest of the current pass at once (its remaining events, in order) and
    // completes it, looping or not.
    void finishCurrentAnimation();

    // The pictures of the attachments. The atlas is not owned and must outlive the node; without
    // one nothing is drawn.
    void setAtlas(const SkeletonAtlas* atlas) { m_pAtlas = atlas; }
    const SkeletonAtlas* getAtlas() const { return m_pAtlas; }
    // A colour effect registered with the drawing layer (0: none), as for sprites.
    void setColorEffect(int effect) { assignMarking(m_nColorEffect, effect); }
    int getColorEffect() const { return m_nColorEffect; }
    // Each slot's attachment, in slot order, centred on its bone, turned and sized with it (and by
    // the read scale), in the slot's colour.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    SkeletonAnimation() = default;
    bool initWithData(SkeletonData* data, bool ownsData);
    // Called after the displayed colour or opacity changed.
    virtual void updateColor() {}

private:
    struct Track {
        const AnimationData* animation = nullptr;
        bool loop = false;
        bool complete = false;
        double time = 0;
        // Events at or before this time have fired; below 0 before the first update.
        double fired = -1;
    };
    // Fires what lies between the fired mark and `to`, then the completion when finishing or
    // when an animation played once reaches its end.
    void playTo(double to, bool finish);
    // The set-up pose with the track's animation applied at the track time `time`.
    void applyPose(double time);
    void updateWorldTransform();
    bool checkTrack(int trackIndex) const;

    SkeletonData* m_pData = nullptr;
    bool m_bOwnsData = false;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlot> m_slots;
    Track m_track;
    // Bumped whenever the track is set, cleared or played, so a listener's change stops the old pass.
    uint64_t m_uTrackGeneration = 0;
    const SkeletonAtlas* m_pAtlas = nullptr;
    int m_nColorEffect = 0;
    float m_fTimeScale = 1.0f;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    EventListener m_eventListener;
    CompleteListener m_completeListener;
};

}  // namespace engine
