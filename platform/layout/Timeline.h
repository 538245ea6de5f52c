#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "base/Types.h"

struct cJSON;

namespace engine {

class Node;

// A named part of a timeline: frames start..end, both included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// What a frame-event callback is handed. Timelines hand only EventFrame today; callers
// tell it apart with a dynamic_cast, as they would other kinds of frame.
class Frame {
public:
    virtual ~Frame() = default;
    int getFrameIndex() const { return m_nFrameIndex; }
    // The node whose track carries the frame (null when it is not in the tree).
    Node* getNode() const { return m_pNode; }

protected:
    Frame(int frameIndex, Node* node) : m_nFrameIndex(frameIndex), m_pNode(node) {}

private:
    int m_nFrameIndex;
    Node* m_pNode;
};

class EventFrame : public Frame {
public:
    EventFrame(int frameIndex, Node* node, std::string event)
        : Frame(frameIndex, node), m_strEvent(std::move(event)) {}
    const std::string& getEvent() const { return m_strEvent; }

private:
    std::string m_strEvent;
};

// The animation part of a layout file, parsed once and shared by every timeline made from it.
struct TimelineData {
    template <typename T>
    struct Key {
        int frame;
        T value;
    };
    struct Track {
        std::string node;  // names of children from the file's root, "A/B"; "" is the root
        std::vector<Key<Vec2>> position;
        std::vector<Key<Vec2>> scale;
        std::vector<Key<float>> rotation;
        std::vector<Key<float>> opacity;
        std::vector<Key<bool>> visible;
        std::vector<Key<std::string>> events;
    };

    std::string file;      // the layout file it came from
    std::string rootName;  // name of the file's root node
    float fps = 60;
    int duration = 0;  // last frame index
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;
    std::vector<int> eventFrames;  // frames that carry an event, sorted, each once

    // Reads the "timeline" member of a layout file (null json: an empty timeline). Null and a
    // logged check when it is malformed.
    static std::shared_ptr<const TimelineData> parse(const cJSON* json, const std::string& file,
                                                     const std::string& rootName);
    const AnimationInfo* findAnimation(const std::string& name) const;
};

// Plays the timeline of a layout file on the tree that file built.
//
// It is run as an action on the node that holds the tree (the tree's root or any ancestor
// of it) and never finishes by itself; it stops with its node. Frames advance at the file's
// frame rate (60 a second unless the file says otherwise) times the time speed. As with every
// interval action, the first step after a play shows the start frame and time counts from
// the step after; the tree is touched only while the timeline runs on it, so a play or a
// pause shows on the next frame. Key frames set position, scale, rotation, opacity and visibility of the
// nodes their track names, interpolated linearly between keys (visibility holds until the
// next key). Frame events fire from step() only, in frame order, and for every frame passed,
// never from play() itself, so a callback may safely start another animation.
class ActionTimeline : public Action {
public:
    // An empty timeline: no frames, no animations.
    static ActionTimeline* create();
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);

    // Plays a named animation once or looped; false (and a logged check) when the file has none by that name.
    bool play(const std::string& animationName, bool loop);
    // Plays from startIndex to the last frame, looped.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // False (and a logged check) unless 0 <= start <= current <= end <= duration.
    bool gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    // Shows one frame and stops there.
    void gotoFrameAndPause(int frameIndex);
    void pause();
    void resume();
    bool isPlaying() const { return m_bPlaying; }
    bool isLoop() const { return m_bLoop; }

    int getStartFrame() const { return m_nStartFrame; }
    int getEndFrame() const { return m_nEndFrame; }
    int getCurrentFrame() const { return m_nCurrentFrame; }
    // Index of the last frame of the whole file.
    int getDuration() const;
    float getFrameRate() const;
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return m_fTimeSpeed; }

    bool IsAnimationInfoExists(const std::string& animationName) const;
    // An empty info (name "") when there is none by that name.
    AnimationInfo getAnimationInfo(const std::string& animationName) const;
    const std::string& getSourceFile() const;

    using FrameEventCallFunc = std::function<void(Frame*)>;
    void setFrameEventCallFunc(FrameEventCallFunc callback) { m_frameEventCallFunc = std::move(callback); }
    void clearFrameEventCallFunc() { m_frameEventCallFunc = nullptr; }
    // Called each time the end frame of the playing range is reached.
    void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrameCallFunc = std::move(callback); }
    void clearLastFrameCallFunc() { m_lastFrameCallFunc = nullptr; }

    // The same file's timeline with the same time speed, not playing, without callbacks.
    ActionTimeline* clone() const override;
    // Timelines have no reverse: null.
    ActionTimeline* reverse() const override;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    ActionTimeline();
    bool startRange(int startIndex, int endIndex, int currentFrameIndex, bool loop, const std::string& name);
    // Fires the events of frame f (pose first). False when a callback started something else.
    bool enterFrame(int frame);
    void applyPose(int frame);
    Node* findRoot() const;
    Node* findTrackNode(Node* root, const TimelineData::Track& track) const;
    bool hasEvents(int frame) const;

    std::shared_ptr<const TimelineData> m_data;
    bool m_bPlaying = false;
    bool m_bLoop = false;
    bool m_bEnterPending = false;  // the next step enters the current frame
    bool m_bPosePending = false;   // the next step shows the current frame
    int m_nStartFrame = 0;
    int m_nEndFrame = 0;
    int m_nCurrentFrame = 0;
    double m_dTime = 0;
    long long m_nFramesPassed = 0;
    float m_fTimeSpeed = 1;
    unsigned m_uGeneration = 0;
    std::vector<bool> m_missingLogged;
    FrameEventCallFunc m_frameEventCallFunc;
    std::function<void()> m_lastFrameCallFunc;
};

// One start of an animation, as seen by a recorder.
struct TimelinePlay {
    std::string file;       // the layout file of the timeline
    std::string animation;  // "" for a plain frame range
    int startFrame = 0;
    int endFrame = 0;
    bool loop = false;
};

// Sees every animation that any timeline starts while it is alive (main thread only).
class TimelinePlayRecorder {
public:
    TimelinePlayRecorder();
    ~TimelinePlayRecorder();
    TimelinePlayRecorder(const TimelinePlayRecorder&) = delete;
    TimelinePlayRecorder& operator=(const TimelinePlayRecorder&) = delete;

    const std::vector<TimelinePlay>& plays() const { return m_plays; }
    bool played(const std::string& animation) const;
    void clear() { m_plays.clear(); }

    // Called by timelines.
    static void notify(const TimelinePlay& play);

private:
    std::vector<TimelinePlay> m_plays;
};

}  // namespace engine
