#include "skeleton/SkeletonAnimation.h"

#include "render/Renderer.h"

#include <cmath>

#include "base/Log.h"

namespace engine {
namespace {
// Frames of 1/30 s do not add up to exact seconds in floating point.
constexpr double kEpsilon = 1e-6;
// A very short loop under a long frame fires at most this many passes of events per update.
constexpr double kMaxPassesPerUpdate = 64;
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, bool ownsData) {
    SkeletonAnimation* node = new SkeletonAnimation();
    if (node->initWithData(data, ownsData)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonAnimation::initWithData(SkeletonData* data, bool ownsData) {
    if (!data) {
        ENGINE_CHECK_LOG("CHECKF", data);
        return false;
    }
    if (!Node::init()) return false;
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
    m_track = Track();
    m_track.animation = animation;
    m_track.loop = loop;
    ++m_uTrackGeneration;
    return true;
}

void SkeletonAnimation::clearTracks() {
    markFrameDirty();
    m_track = Track();
    ++m_uTrackGeneration;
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
    }
    for (SkeletonSlot& slot : m_slots) slot.attachment = slot.data->attachment;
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
    // Parents come before their children.
    for (SkeletonBone& bone : m_bones) {
        const SkeletonBone* parent = bone.parent >= 0 ? &m_bones[static_cast<size_t>(bone.parent)] : nullptr;
        bone.worldX = (parent ? parent->worldX : 0.0f) + bone.x * sx;
        bone.worldY = (parent ? parent->worldY : 0.0f) + bone.y * sy;
    }
}

const SkeletonBone* SkeletonAnimation::findBone(const std::string& name) const {
    int i = m_pData->findBone(name);
    return i >= 0 ? &m_bones[static_cast<size_t>(i)] : nullptr;
}

const SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name) const {
    int i = m_pData->findSlot(name);
    return i >= 0 ? &m_slots[static_cast<size_t>(i)] : nullptr;
}

void SkeletonAnimation::update(float dt) {
    Node::update(dt);
    if (!m_track.animation || m_track.complete) return;
    double step = static_cast<double>(dt) * m_fTimeScale;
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
    if (m_track.loop && duration > 0)
        end = (std::floor(std::max(m_track.fired, 0.0) / duration) + 1) * duration;
    playTo(end, true);
}

void SkeletonAnimation::playTo(double to, bool finish) {
    // A listener may remove this node and drop its last reference, change the track, or play it
    // on itself (then that inner pass carries on from the last event fired and this one stops).
    retain();
    const uint64_t generation = ++m_uTrackGeneration;
    const AnimationData* animation = m_track.animation;
    const double duration = animation->duration;
    const double from = m_track.fired;
    const double mark = finish ? to : to + kEpsilon;

    auto fire = [&](const EventData& event, double at) {
        if (at <= from || at > mark) return true;
        m_track.time = std::min(at, to);
        m_track.fired = at;
        onAnimationStateEvent(0, SkeletonEventType::Event, &event);
        return generation == m_uTrackGeneration;
    };

    bool alive = true;
    if (m_track.loop && duration > 0) {
        // Finishing plays only the current pass: the next pass's events at its start stay unfired.
        double firstPass = std::floor(std::max(from, 0.0) / duration);
        double lastPass = finish ? firstPass : std::floor(mark / duration);
        if (lastPass - firstPass > kMaxPassesPerUpdate) firstPass = lastPass - kMaxPassesPerUpdate;
        for (double pass = firstPass; alive && pass <= lastPass; ++pass)
            for (const EventData& event : animation->events)
                if (!(alive = fire(event, pass * duration + event.time))) break;
    } else {
        // Once through (a looping animation of no length fires its events once and stays).
        for (const EventData& event : animation->events)
            if (!(alive = fire(event, event.time))) break;
    }

    if (alive) {
        m_track.time = to;
        m_track.fired = mark;
        if (finish || (!m_track.loop && mark >= duration)) {
            m_track.complete = true;
            m_track.time = std::max(to, duration);
            onAnimationStateEvent(0, SkeletonEventType::Complete, nullptr);
        }
    }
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
    for (const SkeletonSlot& slot : m_slots) {
        if (slot.attachment.empty()) continue;
        const SkeletonAtlas::Region* region = m_pAtlas->findRegion(slot.attachment);
        if (!region) continue;
        const float w = region->rect.size.width * scale;
        const float h = region->rect.size.height * scale;
        ImageDraw image;
        image.transform = transform;
        image.texture = m_pAtlas->getImage();
        image.source = region->rect;
        image.dest = Rect(slot.bone->worldX - w / 2, slot.bone->worldY - h / 2, w, h);
        image.flipX = m_bFlipX;
        image.flipY = m_bFlipY;
        image.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
        if (m_nColorEffect != 0)
            if (const ColorTransform* effect = ColorEffects::get(m_nColorEffect)) image.effect = *effect;
        renderer->drawImage(image);
    }
}

}  // namespace engine
