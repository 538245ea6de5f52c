/*
 * Turns a JSON description of key-framed animations into shared read-only data and plays that data
 * on a tree of nodes. Parsing sorts the keys of each property and refuses two on one frame, and
 * the interpolation during playback relies on both. Play and pause calls only record what to show;
 * startWithTarget() and step() then write to the nodes, with step() walking frame by frame so that
 * events on passed frames fire. A generation counter, raised by each play, pause and resume, lets
 * step() notice that a callback took over the playback. Started ranges are also reported to the
 * recorders alive at that moment.
 */
#include "layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "layout/LayoutJson.h"
#include "scene/Node.h"

namespace engine {

using layout_json::Fields;

namespace {

constexpr int kMaxFrame = 1000000;
constexpr float kMaxFps = 240;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return Vec2(lerp(a.x, b.x, t), lerp(a.y, b.y, t)); }

// Value of a property at a frame: the first key before it, the last after it, linear between.
template <typename T>
T valueAt(const std::vector<TimelineData::Key<T>>& keys, int frame) {
    // The list must hold at least one key, which applyPose() checks before calling. These two
    // exits leave only frames strictly between the first and the last key for the search below.
    if (frame <= keys.front().frame) return keys.front().value;
    if (frame >= keys.back().frame) return keys.back().value;
    // Finds the first key after the frame. It is neither begin() nor end() here, so the key before
    // it exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const TimelineData::Key<T>& k) { return f < k.frame; });
    auto prev = next - 1;
    // Parsing allows one key per frame, so the divisor is at least 1. With value 0 at frame 10 and
    // 100 at frame 20, frame 15 gives t = 5/10 and the result 50.
    float t = static_cast<float>(frame - prev->frame) / static_cast<float>(next->frame - prev->frame);
    return lerp(prev->value, next->value, t);
}

// Visibility does not blend: it holds until the next key.
bool visibleAt(const std::vector<TimelineData::Key<bool>>& keys, int frame) {
    // With keys at 10 and 20, frame 19 still takes the key at 10 and frame 20 takes its own. A
    // frame before the first key uses the first key's value, so the list must not be empty.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const TimelineData::Key<bool>& k) { return f < k.frame; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

// Tests the node itself, then each child's whole subtree in turn, so the first match in that order
// wins when a name occurs twice.
Node* findByNameDepthFirst(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findByNameDepthFirst(child, name)) return found;
    return nullptr;
}

// A static inside a function is built on first use, so a recorder created during static
// initialization elsewhere finds the list ready. The pointers are not owned.
std::vector<TimelinePlayRecorder*>& recorders() {
    static std::vector<TimelinePlayRecorder*> list;
    return list;
}

const char* const kTimelineFields[] = {"fps", "duration", "animations", "tracks", nullptr};
const char* const kAnimationFields[] = {"name", "start", "end", nullptr};
const char* const kTrackFields[] = {"node", "frames", nullptr};
const char* const kKeyFields[] = {"frame", "pos", "scale", "rotation", "opacity", "visible", "event", nullptr};

// Fills one track and raises *lastFrame to its highest key frame. On false the track may be half
// filled, and parse() then gives up on the whole timeline.
bool parseTrack(const cJSON* json, const std::string& file, const std::string& where, TimelineData::Track* track,
                int* lastFrame) {
    Fields f(json, file, where);
    if (!cJSON_IsObject(json)) {
        f.reject("track", "object");
        return false;
    }
    f.onlyKnown(kTrackFields);
    track->node = f.string("node").value_or("");
    const cJSON* frames = f.array("frames");
    if (!f.ok()) return false;
    int index = 0;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, frames) {
        Fields k(item, file, where + " frames[" + std::to_string(index++) + "]");
        if (!cJSON_IsObject(item)) {
            k.reject("frame", "object");
            return false;
        }
        k.onlyKnown(kKeyFields);
        std::optional<int> frame = k.integer("frame", 0, kMaxFrame);
        // A frame number is required. Testing ok() first keeps a value that was already rejected
        // from being reported a second time.
        if (k.ok() && !frame) k.reject("frame", "frame present");
        std::optional<Vec2> pos = k.vec2("pos");
        std::optional<Vec2> scale = k.scale("scale");
        std::optional<float> rotation = k.number("rotation");
        std::optional<int> opacity = k.integer("opacity", 0, 255);
        std::optional<bool> visible = k.boolean("visible");
        std::optional<std::string> event = k.string("event");
        if (!k.ok()) return false;
        // The frame counts towards the length even when the key sets no property, so a bare key at
        // 30 can stretch a timeline to 30.
        int at = *frame;
        *lastFrame = std::max(*lastFrame, at);
        if (pos) track->position.push_back({at, *pos});
        if (scale) track->scale.push_back({at, *scale});
        if (rotation) track->rotation.push_back({at, *rotation});
        // Held as float so that opacity goes through the same interpolation as rotation;
        // applyPose() rounds it back.
        if (opacity) track->opacity.push_back({at, static_cast<float>(*opacity)});
        if (visible) track->visible.push_back({at, *visible});
        if (event && !event->empty()) track->events.push_back({at, *event});
    }
    // Key frames may come in any order; two keys of one property on the same frame are ambiguous.
    bool ok = true;
    auto sortAndCheck = [&](auto& keys) {
        // valueAt() and visibleAt() search by bisection and need ascending frames. Once sorted,
        // two keys on the same frame are neighbours, so comparing adjacent pairs finds every
        // duplicate.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i].frame == keys[i - 1].frame) ok = false;
    };
    sortAndCheck(track->position);
    sortAndCheck(track->scale);
    sortAndCheck(track->rotation);
    sortAndCheck(track->opacity);
    sortAndCheck(track->visible);
    // The rule covers events too: one track can carry one event per frame, while different tracks
    // may each have one on the same frame.
    sortAndCheck(track->events);
    if (!ok) layout_json::fail(__FILE__, __LINE__, "one key per property and frame", file, where);
    return ok;
}

}  // namespace

// --- data -----------------------------------------------------------------------------------

std::shared_ptr<const TimelineData> TimelineData::parse(const cJSON* json, const std::string& file,
                                                        const std::string& rootName) {
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    data->rootName = rootName;
    // No JSON is not an error: the result keeps the defaults, with duration 0 and no tracks or
    // animations.
    if (!json) return data;

    Fields f(json, file, "timeline");
    if (!cJSON_IsObject(json)) {
        f.reject("timeline", "object");
        return nullptr;
    }
    f.onlyKnown(kTimelineFields);
    std::optional<float> fps = f.number("fps");
    if (fps && (*fps <= 0 || *fps > kMaxFps)) f.reject("fps", "0 < fps <= 240");
    std::optional<int> duration = f.integer("duration", 0, kMaxFrame);
    const cJSON* animations = f.array("animations");
    const cJSON* tracks = f.array("tracks");
    if (!f.ok()) return nullptr;
    if (fps) data->fps = *fps;

    int lastFrame = 0;
    int index = 0;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, tracks) {
        TimelineData::Track track;
        if (!parseTrack(item, file, "timeline tracks[" + std::to_string(index++) + "]", &track, &lastFrame))
            return nullptr;
        // Events of all tracks are gathered so that hasEvents() can answer without visiting the
        // tracks. Frames 12, 5, 12 end up as 5, 12 after the sort and unique below; the sort must
        // come first because unique only drops neighbours.
        for (const auto& e : track.events) data->eventFrames.push_back(e.frame);
        data->tracks.push_back(std::move(track));
    }
    std::sort(data->eventFrames.begin(), data->eventFrames.end());
    data->eventFrames.erase(std::unique(data->eventFrames.begin(), data->eventFrames.end()), data->eventFrames.end());

    index = 0;
    cJSON_ArrayForEach(item, animations) {
        Fields a(item, file, "timeline animations[" + std::to_string(index++) + "]");
        if (!cJSON_IsObject(item)) {
            a.reject("animation", "object");
            return nullptr;
        }
        a.onlyKnown(kAnimationFields);
        std::optional<std::string> name = a.string("name");
        std::optional<int> start = a.integer("start", 0, kMaxFrame);
        std::optional<int> end = a.integer("end", 0, kMaxFrame);
        // The checks build on each other: each runs only while nothing was rejected, so the later
        // ones can read name, start and end without testing them again.
        if (a.ok() && (!name || name->empty())) a.reject("name", "name not empty");
        if (a.ok() && (!start || !end || *start > *end)) a.reject("end", "start <= end");
        if (a.ok() && data->findAnimation(*name)) a.reject("name", "name used once");
        if (!a.ok()) return nullptr;
        // An animation may end after the last key and then lengthens the timeline. With the last
        // key at 40 and an animation ending at 60, an absent duration becomes 60 and a given
        // duration of 50 is refused.
        lastFrame = std::max(lastFrame, *end);
        data->animations.push_back(AnimationInfo{*name, *start, *end});
    }

    if (duration && *duration < lastFrame) {
        layout_json::fail(__FILE__, __LINE__, "duration >= last frame", file, "timeline \"duration\"");
        return nullptr;
    }
    data->duration = duration ? *duration : lastFrame;
    return data;
}

// The pointer refers into the animations vector, so it is good only as long as this data lives and
// the vector does not change.
const AnimationInfo* TimelineData::findAnimation(const std::string& name) const {
    for (const AnimationInfo& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// --- timeline -------------------------------------------------------------------------------

ActionTimeline::ActionTimeline() = default;

ActionTimeline* ActionTimeline::create() { return create(TimelineData::parse(nullptr, "", "")); }

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) {
        ENGINE_CHECK_LOG("CHECKF", data);
        return nullptr;
    }
    ActionTimeline* t = new ActionTimeline();
    t->m_data = std::move(data);
    // One flag per track, indexed like the tracks, so that applyPose() reports each missing node
    // once per timeline.
    t->m_missingLogged.assign(t->m_data->tracks.size(), false);
    // The caller receives an autoreleased object and must retain it, or run it, to keep it.
    t->autorelease();
    return t;
}

int ActionTimeline::getDuration() const { return m_data->duration; }
float ActionTimeline::getFrameRate() const { return m_data->fps; }
const std::string& ActionTimeline::getSourceFile() const { return m_data->file; }

void ActionTimeline::setTimeSpeed(float speed) {
    // Written as a negated comparison so that NaN is refused as well. Zero is accepted and holds
    // the playback on its frame.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        ENGINE_CHECK_LOG("CHECKF", speed >= 0);
        return;
    }
    m_fTimeSpeed = speed;
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& animationName) const {
    return m_data->findAnimation(animationName) != nullptr;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& animationName) const {
    const AnimationInfo* info = m_data->findAnimation(animationName);
    return info ? *info : AnimationInfo();
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = m_data->findAnimation(animationName);
    if (!info) {
        engine::log("%s(%u): CHECKF(%s) %s: %s", __FILE__, (unsigned)__LINE__, "IsAnimationInfoExists(name)",
                    m_data->file.c_str(), animationName.c_str());
        return false;
    }
    // Parsing guarantees start <= end <= duration, so a range from parsed data passes the check in
    // startRange(). The name goes along for the recorders; plain frame ranges pass an empty one.
    return startRange(info->startIndex, info->endIndex, info->startIndex, loop, info->name);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    startRange(startIndex, m_data->duration, startIndex, loop, "");
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    startRange(startIndex, endIndex, startIndex, loop, "");
}

bool ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    return startRange(startIndex, endIndex, currentFrameIndex, loop, "");
}

bool ActionTimeline::startRange(int startIndex, int endIndex, int currentFrameIndex, bool loop,
                                const std::string& name) {
    // Checked before any member changes, so a refused call leaves the current playback running as
    // it was.
    if (startIndex < 0 || startIndex > endIndex || endIndex > m_data->duration || currentFrameIndex < startIndex ||
        currentFrameIndex > endIndex) {
        engine::log("%s(%u): CHECKF(%s) %s: %d..%d at %d of %d", __FILE__, (unsigned)__LINE__,
                    "0 <= start <= current <= end <= duration", m_data->file.c_str(), startIndex, endIndex,
                    currentFrameIndex, m_data->duration);
        return false;
    }
    // A step() in progress compares this counter with its own copy and leaves the new playback
    // alone when a callback got here.
    ++m_uGeneration;
    m_bPlaying = true;
    m_bLoop = loop;
    // The next step enters the start frame, which also shows its pose, so a pose still pending
    // from an earlier pause is dropped.
    m_bEnterPending = true;
    m_bPosePending = false;
    m_nStartFrame = startIndex;
    m_nEndFrame = endIndex;
    m_nCurrentFrame = currentFrameIndex;
    // The clock and the count of frames already taken from it must restart together, since step()
    // works with their difference.
    m_dTime = 0;
    m_nFramesPassed = 0;
    TimelinePlayRecorder::notify(TimelinePlay{m_data->file, name, startIndex, endIndex, loop});
    return true;
}

void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    // Any frame of the timeline is allowed here, not only one inside the range last played.
    if (frameIndex < 0 || frameIndex > m_data->duration) {
        engine::log("%s(%u): CHECKF(%s) %s: %d of %d", __FILE__, (unsigned)__LINE__, "0 <= frame <= duration",
                    m_data->file.c_str(), frameIndex, m_data->duration);
        return;
    }
    ++m_uGeneration;
    m_bPlaying = false;
    m_bEnterPending = false;
    m_bPosePending = true;
    m_nCurrentFrame = frameIndex;
}

// The clock, the range and a pending first frame stay untouched, so resume() carries on from the
// same point.
void ActionTimeline::pause() {
    ++m_uGeneration;
    m_bPlaying = false;
}

void ActionTimeline::resume() {
    ++m_uGeneration;
    m_bPlaying = true;
}

ActionTimeline* ActionTimeline::clone() const {
    // The data is shared, not copied. It cannot be null, because create() refuses null, so the
    // result needs no test.
    ActionTimeline* copy = create(m_data);
    copy->m_fTimeSpeed = m_fTimeSpeed;
    return copy;
}

ActionTimeline* ActionTimeline::reverse() const { return nullptr; }

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Shows the pose at once instead of waiting for the first step. The pending first frame
    // remains set, so that step still fires the events of the start frame.
    if (m_bPlaying || m_bPosePending) applyPose(m_nCurrentFrame);
    m_bPosePending = false;
}

bool ActionTimeline::hasEvents(int frame) const {
    return std::binary_search(m_data->eventFrames.begin(), m_data->eventFrames.end(), frame);
}

void ActionTimeline::step(float dt) {
    if (!m_pTarget) return;
    if (m_bPosePending) {
        m_bPosePending = false;
        applyPose(m_nCurrentFrame);
    }
    if (!m_bPlaying) return;
    const unsigned generation = m_uGeneration;
    if (m_bEnterPending) {
        // The first step shows the start frame; time counts from the next one.
        m_bEnterPending = false;
        // enterFrame() applies the pose itself on a frame with events, so this avoids writing it
        // twice.
        if (!hasEvents(m_nCurrentFrame)) applyPose(m_nCurrentFrame);
        enterFrame(m_nCurrentFrame);
        return;
    }
    // Refuses zero, negative, NaN and infinite steps, which would otherwise spoil the running
    // clock.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m_dTime += static_cast<double>(dt) * m_fTimeSpeed;
    // A hair short of a frame boundary counts as reached: frame times rarely add up exactly.
    long long reached = static_cast<long long>(std::floor(m_dTime * m_data->fps + 1e-4));
    // Frames are counted from the total time, so fractions carry over. At 60 fps, two steps of
    // 0.025 s reach 1.5 and then 3 frames, which advances by 1 and then by 2.
    long long advance = reached - m_nFramesPassed;
    m_nFramesPassed = reached;
    if (advance <= 0) return;

    const long long length = m_nEndFrame - m_nStartFrame + 1;
    // A huge step (a long stall) goes round a loop once and lands on the right frame.
    if (m_bLoop && advance > 2 * length) advance = length + advance % length;
    for (long long i = 0; i < advance; ++i) {
        // The current frame can lie beyond the end, since gotoFrameAndPause() may have moved it
        // outside the range before a resume.
        if (m_nCurrentFrame >= m_nEndFrame) {
            if (!m_bLoop) {  // resumed on the end frame of a single play
                m_bPlaying = false;
                break;
            }
            m_nCurrentFrame = m_nStartFrame;
        } else {
            ++m_nCurrentFrame;
        }
        // False means that a single play reached its end, with its pose already shown, or that a
        // callback took over. Either way this step must not touch the frame again.
        if (!enterFrame(m_nCurrentFrame) || generation != m_uGeneration) return;
    }
    // The pose is written once for the frame landed on; of the frames passed, those with events
    // were posed in enterFrame().
    if (generation == m_uGeneration) applyPose(m_nCurrentFrame);
}

// Besides the case of a callback taking over, false is returned when a single play reaches its end
// frame.
bool ActionTimeline::enterFrame(int frame) {
    const unsigned generation = m_uGeneration;
    if (hasEvents(frame)) {
        applyPose(frame);
        Node* root = findRoot();
        for (const TimelineData::Track& track : m_data->tracks) {
            for (const auto& e : track.events) {
                if (e.frame != frame) continue;
                // Tested for each event because the callback before it may have cleared the
                // function.
                if (m_frameEventCallFunc) {
                    EventFrame event(frame, root ? findTrackNode(root, track) : nullptr, e.value);
                    // The event lives on the stack, so the callback must not keep the pointer.
                    m_frameEventCallFunc(&event);
                    if (generation != m_uGeneration || !m_pTarget) return false;
                    root = findRoot();  // the callback may have changed the tree
                }
            }
        }
    }
    if (frame == m_nEndFrame) {
        if (!m_bLoop) {
            applyPose(frame);
            // Cleared before the callback, so that the callback sees a stopped timeline and a
            // play() made from it is not undone afterwards.
            m_bPlaying = false;
        }
        if (m_lastFrameCallFunc) {
            m_lastFrameCallFunc();
            if (generation != m_uGeneration || !m_pTarget) return false;
        }
        if (!m_bLoop) return false;
    }
    return true;
}

// The target may be an ancestor of the file's root, so the root is searched by name below it. When
// no node has that name, the target itself stands in.
Node* ActionTimeline::findRoot() const {
    if (!m_pTarget) return nullptr;
    if (m_data->rootName.empty() || m_pTarget->getName() == m_data->rootName) return m_pTarget;
    Node* root = findByNameDepthFirst(m_pTarget, m_data->rootName);
    return root ? root : m_pTarget;
}

Node* ActionTimeline::findTrackNode(Node* root, const TimelineData::Track& track) const {
    Node* node = root;
    size_t start = 0;
    const std::string& path = track.node;
    while (node && start < path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty pieces are skipped, so "A//B" leads to the same node as "A/B", and an empty path
        // stays at the root. A missing child makes node null and ends the walk.
        if (end > start) node = node->getChildByName(path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

// Writes only the properties that have keys, so other code may set the remaining ones without
// being overwritten.
void ActionTimeline::applyPose(int frame) {
    Node* root = findRoot();
    if (!root) return;
    for (size_t i = 0; i < m_data->tracks.size(); ++i) {
        const TimelineData::Track& track = m_data->tracks[i];
        Node* node = findTrackNode(root, track);
        if (!node) {
            if (!m_missingLogged[i]) {
                m_missingLogged[i] = true;
                engine::log("%s(%u): CHECKF(%s) %s: %s", __FILE__, (unsigned)__LINE__, "trackNode",
                            m_data->file.c_str(), track.node.c_str());
            }
            continue;
        }
        if (!track.position.empty()) node->setPosition(valueAt(track.position, frame));
        if (!track.scale.empty()) {
            Vec2 s = valueAt(track.scale, frame);
            node->setScaleX(s.x);
            node->setScaleY(s.y);
        }
        if (!track.rotation.empty()) node->setRotation(valueAt(track.rotation, frame));
        if (!track.opacity.empty()) {
            // Rounded before the cast, which would truncate: halfway between 0 and 255 is 127.5,
            // shown as 128 rather than 127.
            float o = std::round(valueAt(track.opacity, frame));
            node->setOpacity(static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, o))));
        }
        if (!track.visible.empty()) node->setVisible(visibleAt(track.visible, frame));
    }
}

// --- recorder -------------------------------------------------------------------------------

TimelinePlayRecorder::TimelinePlayRecorder() { recorders().push_back(this); }

// notify() follows the raw pointers in the list, so a recorder has to leave it before its memory
// goes.
TimelinePlayRecorder::~TimelinePlayRecorder() {
    auto& list = recorders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// An empty name matches plays of plain frame ranges, since those are recorded without a name.
bool TimelinePlayRecorder::played(const std::string& animation) const {
    for (const TimelinePlay& p : m_plays)
        if (p.animation == animation) return true;
    return false;
}

// Each living recorder gets its own copy, at the moment the range is accepted and before any frame
// is shown.
void TimelinePlayRecorder::notify(const TimelinePlay& play) {
    for (TimelinePlayRecorder* r : recorders()) r->m_plays.push_back(play);
}

}  // namespace engine
