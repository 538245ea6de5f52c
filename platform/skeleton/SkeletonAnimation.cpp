/*
 * Plays one animation on a skeleton, poses its bones and slots and draws the slots' pictures.
 * update() and finishCurrentAnimation() work out a target time for playTo(), which fires the
 * events passed over and then any completion. Each pose is built afresh: applyPose() resets to the
 * set-up pose and adds the sampled keys, then updateWorldTransform() derives the world values that
 * draw() reads. The track's time and fired mark carry progress between calls, and the generation
 * counter tells a running pass that a listener changed the track.
 */
#include "skeleton/SkeletonAnimation.h"

#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {
namespace {
// Frames of 1/30 s do not add up to exact seconds in floating point.
constexpr double kEpsilon = 1e-6;
// A very short loop under a long frame fires at most this many passes of events per update.
constexpr double kMaxPassesPerUpdate = 64;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The values of a number timeline at time t: the first key's before it, the last key's after
// it, in between moved evenly from a linear key to the next and held by a stepped one.
void sampleKeys(const std::vector<TimelineKey>& keys, float t, int count, float* out) {
    // Keys must be in time order and not empty; applyPose() checks for empty lists. Of several
    // keys at one time the last wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const TimelineKey& from = keys[i];
    float f = 0;
    if (i + 1 < keys.size() && !from.stepped && t > from.time) {
        const TimelineKey& to = keys[i + 1];
        // The divisor is above 0, because the search stopped at a key later than t. With keys 10
        // at 0 s and 20 at 2 s, t = 0.5 gives f = 0.25 and the value 12.5.
        f = (t - from.time) / (to.time - from.time);
        for (int k = 0; k < count; ++k) out[k] = from.value[k] + (to.value[k] - from.value[k]) * f;
        return;
    }
    for (int k = 0; k < count; ++k) out[k] = from.value[k];
}

// Clamping comes before the cast, which would otherwise wrap 300 round to 44.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, bool ownsData) {
    SkeletonAnimation* node = new SkeletonAnimation();
    if (node->initWithData(data, ownsData)) {
        node->autorelease();
        return node;
    }
    // A failed init has not taken the data yet, so it stays with the caller even when ownsData is
    // true.
    delete node;
    return nullptr;
}

bool SkeletonAnimation::initWithData(SkeletonData* data, bool ownsData) {
    if (!data) {
        ENGINE_CHECK_LOG("CHECKF", data);
        return false;
    }
    if (!Node::init()) return false;
    // Bones, slots and the track keep pointers into this data, so data the node does not own must
    // outlive it.
    m_pData = data;
    m_bOwnsData = ownsData;
    m_bones.resize(data->getBones().size());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        m_bones[i].data = &data->getBones()[i];
        m_bones[i].parent = m_bones[i].data->parent;
    }
    m_slots.resize(data->getSlots().size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].data = &data->getSlots()[i];
        // m_bones has its final size by now; resizing it later would leave these pointers
        // dangling.
        m_slots[i].bone = &m_bones[static_cast<size_t>(m_slots[i].data->bone)];
    }
    setToSetupPose();
    scheduleUpdate();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    if (m_bOwnsData) delete m_pData;
}

bool SkeletonAnimation::checkTrack(int trackIndex) const {
    if (trackIndex == 0) return true;
    ENGINE_CHECK_LOG("CHECK", trackIndex == 0);
    return false;
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    markFrameDirty();
    if (!checkTrack(trackIndex)) return false;
    const AnimationData* animation = m_pData->findAnimation(name);
    if (!animation) {
        engine::log("%s(%u): \"skeleton has no animation [%s]\"", __FILE__, (unsigned)__LINE__, name.c_str());
        return false;
    }
    // A new track's fired mark lies below 0, so an event at time 0 still counts as ahead and fires
    // on the first update, not here.
    m_track = Track();
    m_track.animation = animation;
    m_track.loop = loop;
    // If a listener called this from inside playTo(), the changed number stops that older pass
    // once the listener returns.
    ++m_uTrackGeneration;
    // What the last animation moved goes back; the new one's first keys show at once.
    setToSetupPose();
    applyPose(0);
    return true;
}

void SkeletonAnimation::clearTracks() {
    markFrameDirty();
    // This must be read before the track is reset. An animation without timelines moved nothing,
    // so there is no pose to undo.
    const bool posed = m_track.animation && m_track.animation->hasTimelines();
    m_track = Track();
    ++m_uTrackGeneration;
    if (posed) setToSetupPose();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    markFrameDirty();
    if (checkTrack(trackIndex)) clearTracks();
}

const AnimationData* SkeletonAnimation::getCurrent(int trackIndex) const {
    return trackIndex == 0 ? m_track.animation : nullptr;
}

float SkeletonAnimation::getTrackTime(int trackIndex) const {
    return trackIndex == 0 ? static_cast<float>(m_track.time) : 0.0f;
}

bool SkeletonAnimation::isComplete(int trackIndex) const { return trackIndex == 0 && m_track.complete; }

void SkeletonAnimation::setToSetupPose() {
    markFrameDirty();
    for (SkeletonBone& bone : m_bones) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
    for (SkeletonSlot& slot : m_slots) {
        slot.attachment = slot.data->attachment;
        slot.color = slot.data->color;
    }
    updateWorldTransform();
}

void SkeletonAnimation::applyPose(double time) {
    const AnimationData* animation = m_track.animation;
    // Without timelines the pose is left as it stands, not even reset.
    if (!animation || !animation->hasTimelines()) return;
    const double duration = animation->duration;
    double local = time;
    // A loop samples within its pass: with a duration of 2, time 4.5 samples at 0.5.
    if (m_track.loop && duration > 0) local = std::fmod(std::max(time, 0.0), duration);
    local = std::min(std::max(local, 0.0), duration);
    const float t = static_cast<float>(local);
    // Translate and rotate keys are added to the set-up values and scale keys multiply them, so
    // without this reset every call would pile onto the last: a set-up rotation of 10 with a key
    // of 5 would give 15, then 20.
    setToSetupPose();
    float v[4];
    for (const BoneTimeline& timeline : animation->bones) {
        SkeletonBone& bone = m_bones[static_cast<size_t>(timeline.bone)];
        if (!timeline.translate.empty()) {
            sampleKeys(timeline.translate, t, 2, v);
            bone.x += v[0];
            bone.y += v[1];
        }
        if (!timeline.rotate.empty()) {
            // Angles are mixed as plain numbers: halfway from 350 to 10 is 180, not 0.
            sampleKeys(timeline.rotate, t, 1, v);
            bone.rotation += v[0];
        }
        if (!timeline.scale.empty()) {
            sampleKeys(timeline.scale, t, 2, v);
            bone.scaleX *= v[0];
            bone.scaleY *= v[1];
        }
    }
    for (const SlotTimeline& timeline : animation->slots) {
        SkeletonSlot& slot = m_slots[static_cast<size_t>(timeline.slot)];
        if (!timeline.attachment.empty()) {
            // An attachment key holds until the next; before the first the set-up one shows.
            for (const AttachmentKey& key : timeline.attachment)
                if (key.time <= t) slot.attachment = key.attachment;
        }
        if (!timeline.color.empty()) {
            // Unlike the bone keys, colour keys replace the set-up colour outright.
            sampleKeys(timeline.color, t, 4, v);
            slot.color = Color4B(toByte(v[0]), toByte(v[1]), toByte(v[2]), toByte(v[3]));
        }
        // Alpha comes after colour so that, where a slot has both, this timeline decides the
        // opacity.
        if (!timeline.alpha.empty()) {
            sampleKeys(timeline.alpha, t, 1, v);
            slot.color.a = toByte(v[0]);
        }
    }
    updateWorldTransform();
}

void SkeletonAnimation::setFlipX(bool flip) {
    markFrameDirty();
    m_bFlipX = flip;
    updateWorldTransform();
}

void SkeletonAnimation::setFlipY(bool flip) {
    markFrameDirty();
    m_bFlipY = flip;
    updateWorldTransform();
}

void SkeletonAnimation::updateWorldTransform() {
    const float sx = m_bFlipX ? -1.0f : 1.0f;
    const float sy = m_bFlipY ? -1.0f : 1.0f;
    // Parents come before their children. The world values are made unflipped first (a
    // parent's turn and scale carry its children), then mirrored about the root.
    std::vector<float> unflipped(m_bones.size() * 2);
    for (size_t i = 0; i < m_bones.size(); ++i) {
        SkeletonBone& bone = m_bones[i];
        const float cosR = std::cos(bone.rotation * kDegrees), sinR = std::sin(bone.rotation * kDegrees);
        // la and lb are where the bone's x axis ends up, lc and ld its y axis. A turn of 90
        // degrees at scale 1 gives 0, 1, -1, 0, so a child at x = 10 lands at y = 10 from its
        // parent.
        const float la = cosR * bone.scaleX, lb = sinR * bone.scaleX;
        const float lc = -sinR * bone.scaleY, ld = cosR * bone.scaleY;
        float x = bone.x, y = bone.y;
        if (bone.parent >= 0) {
            const SkeletonBone& parent = m_bones[static_cast<size_t>(bone.parent)];
            const size_t p = static_cast<size_t>(bone.parent) * 2;
            // The parent's place is taken from unflipped because its worldX and worldY are already
            // mirrored; using those would mirror again at each level.
            x = parent.a * bone.x + parent.c * bone.y + unflipped[p];
            y = parent.b * bone.x + parent.d * bone.y + unflipped[p + 1];
            bone.a = parent.a * la + parent.c * lb;
            bone.b = parent.b * la + parent.d * lb;
            bone.c = parent.a * lc + parent.c * ld;
            bone.d = parent.b * lc + parent.d * ld;
        } else {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
        }
        unflipped[i * 2] = x;
        unflipped[i * 2 + 1] = y;
        // Only the places are mirrored here. The values a to d stay unflipped, and draw() mirrors
        // the turn itself.
        bone.worldX = x * sx;
        bone.worldY = y * sy;
    }
}

const SkeletonBone* SkeletonAnimation::findBone(const std::string& name) const {
    int i = m_pData->findBone(name);
    // The data's index fits m_bones too, as initWithData() makes one bone per entry in the same
    // order. The pointer stays good while the node lives, but its values change with each pose.
    return i >= 0 ? &m_bones[static_cast<size_t>(i)] : nullptr;
}

const SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name) const {
    int i = m_pData->findSlot(name);
    return i >= 0 ? &m_slots[static_cast<size_t>(i)] : nullptr;
}

void SkeletonAnimation::update(float dt) {
    Node::update(dt);
    if (!m_track.animation || m_track.complete) return;
    if (m_track.animation->hasTimelines()) markFrameDirty();
    double step = static_cast<double>(dt) * m_fTimeScale;
    // A negative or non-finite step counts as 0, so the track cannot run backwards. playTo() still
    // runs, so events at the start can fire even with a time scale of 0.
    if (!std::isfinite(step) || step < 0) step = 0;
    double to = m_track.time + step;
    if (!m_track.loop) to = std::min(to, static_cast<double>(m_track.animation->duration));
    playTo(to, false);
}

void SkeletonAnimation::finishCurrentAnimation() {
    markFrameDirty();
    if (!m_track.animation || m_track.complete) return;
    const double duration = m_track.animation->duration;
    double end = std::max(static_cast<double>(duration), m_track.time);
    // The fired mark picks the pass, as it may already have crossed a border the time has not
    // quite reached. With a duration of 2 and a mark of 4.5 the end is (2 + 1) * 2 = 6; before the
    // first update the mark of -1 counts as 0 and the end is 2.
    if (m_track.loop && duration > 0)
        end = (std::floor(std::max(m_track.fired, 0.0) / duration) + 1) * duration;
    playTo(end, true);
}

void SkeletonAnimation::playTo(double to, bool finish) {
    // A listener may remove this node and drop its last reference, change the track, or play it
    // on itself (then that inner pass carries on from the last event fired and this one stops).
    retain();
    // The track must hold an animation here; both callers check that.
    const uint64_t generation = ++m_uTrackGeneration;
    const AnimationData* animation = m_track.animation;
    const double duration = animation->duration;
    const double from = m_track.fired;
    // A running step looks slightly ahead, so an event at 1 s fires in the frame whose summed time
    // is 0.9999999.
    const double mark = finish ? to : to + kEpsilon;

    auto fire = [&](const EventData& event, double at) {
        // The range leaves out from and takes in mark, which becomes the next from, so an event on
        // the border does not fire twice. As from stays fixed during the pass, two events at the
        // same time both fire. Skipped events return true to let the loop go on.
        if (at <= from || at > mark) return true;
        // Time and mark are stored before the listener runs, so it reads the event's moment. The
        // event may lie just past the target, hence the min.
        m_track.time = std::min(at, to);
        m_track.fired = at;
        // The pose of the event's own moment (within a loop's pass, the event's time).
        applyPose(m_track.loop && duration > 0 ? event.time : m_track.time);
        onAnimationStateEvent(0, SkeletonEventType::Event, &event);
        return generation == m_uTrackGeneration;
    };

    bool alive = true;
    if (m_track.loop && duration > 0) {
        // Finishing plays only the current pass: the next pass's events at its start stay unfired.
        double firstPass = std::floor(std::max(from, 0.0) / duration);
        // With a duration of 2, going from 1.9 to 4.1 covers passes 0 to 2. An event at 0.5 is
        // tried at 0.5, 2.5 and 4.5, and only 2.5 lies in range.
        double lastPass = finish ? firstPass : std::floor(mark / duration);
        // The oldest passes are the ones dropped. Their events stay unfired, while the track time
        // still moves the whole way.
        if (lastPass - firstPass > kMaxPassesPerUpdate) firstPass = lastPass - kMaxPassesPerUpdate;
        for (double pass = firstPass; alive && pass <= lastPass; ++pass)
            for (const EventData& event : animation->events)
                if (!(alive = fire(event, pass * duration + event.time))) break;
    } else {
        // Once through (a looping animation of no length fires its events once and stays).
        for (const EventData& event : animation->events)
            if (!(alive = fire(event, event.time))) break;
    }

    // After a listener's change the track belongs to someone else's newer state, so nothing may be
    // written to it here.
    if (alive) {
        m_track.time = to;
        m_track.fired = mark;
        // Thanks to the tolerance in mark, a time of 0.9999999 completes an animation of 1 s; the
        // next line then lifts the time to the full duration.
        const bool completes = finish || (!m_track.loop && mark >= duration);
        if (completes) m_track.time = std::max(to, duration);
        // A finished pass (looping or not) shows its last key; a running one the time reached.
        applyPose(completes ? duration : m_track.time);
        if (completes) {
            // The flag is set before the call so that the listener sees a completed track. Nothing
            // touches the track afterwards, so a new animation started by the listener survives.
            m_track.complete = true;
            onAnimationStateEvent(0, SkeletonEventType::Complete, nullptr);
        }
    }
    // This may free the node, so no member may be used after it, nor in the callers after playTo()
    // returns.
    release();
}

void SkeletonAnimation::onAnimationStateEvent(int trackIndex, SkeletonEventType type, const EventData* event) {
    if (type == SkeletonEventType::Event) {
        if (event && m_eventListener) m_eventListener(trackIndex, *event);
    } else if (m_completeListener) {
        m_completeListener(trackIndex);
    }
}

void SkeletonAnimation::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base class goes first so that updateColor() finds the new displayed values.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void SkeletonAnimation::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !m_pAtlas || !m_pData) return;
    const float scale = m_pData->getScale();
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    // One flip mirrors a turn; both flips keep it.
    const float mirror = m_bFlipX != m_bFlipY ? -1.0f : 1.0f;
    for (const SkeletonSlot& slot : m_slots) {
        if (slot.attachment.empty() || slot.color.a == 0) continue;
        const SkeletonAtlas::Region* region = m_pAtlas->findRegion(slot.attachment);
        // An attachment without a picture in the atlas is skipped, and the other slots still draw.
        if (!region) continue;
        const float w = region->rect.size.width * scale;
        const float h = region->rect.size.height * scale;
        const SkeletonBone& bone = *slot.bone;
        ImageDraw image;
        image.transform = transform;
        // An unturned, unscaled bone needs no transform of its own: its place goes straight into
        // the rectangle. Otherwise the rectangle is centred on the origin and the transform
        // carries it to the bone.
        if (bone.a == 1 && bone.b == 0 && bone.c == 0 && bone.d == 1) {
            image.dest = Rect(bone.worldX - w / 2, bone.worldY - h / 2, w, h);
        } else {
            // The bone's turn and scale, mirrored as its place is.
            const AffineTransform local{bone.a, bone.b * mirror, bone.c * mirror, bone.d, bone.worldX, bone.worldY};
            image.transform = transform.concat(local);
            image.dest = Rect(-w / 2, -h / 2, w, h);
        }
        image.texture = m_pAtlas->getImage();
        image.source = region->rect;
        // The transform mirrors only the bone's place and turn, so the picture itself must be
        // flipped as well. With one flip, a bone turned by 30 degrees draws a mirrored picture
        // turned by -30.
        image.flipX = m_bFlipX;
        image.flipY = m_bFlipY;
        // Each channel is a product scaled back to 0 to 255: a tint of 200 with a slot value of
        // 128 gives 100, and 255 leaves the other value unchanged.
        image.color = Color4B(static_cast<uint8_t>(tint.r * slot.color.r / 255), static_cast<uint8_t>(tint.g * slot.color.g / 255),
                              static_cast<uint8_t>(tint.b * slot.color.b / 255),
                              static_cast<uint8_t>(opacity * slot.color.a / 255));
        // The effect is looked up at each draw; if the number yields none, the picture is drawn
        // without it.
        if (m_nColorEffect != 0)
            if (const ColorTransform* effect = ColorEffects::get(m_nColorEffect)) image.effect = *effect;
        renderer->drawImage(image);
    }
}

}  // namespace engine
