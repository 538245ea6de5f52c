/*
 * Reads a particle effect from JSON, then emits, moves and draws its particles. parse checks the
 * text and fills a config, initWithConfig stores it and schedules updates, and update creates
 * particles through emit before it advances all living ones. Each particle gets its random start
 * values and its rates of change at birth, so a later step only adds rate times time. draw changes
 * nothing in the particles and issues one image per visible one. Stopping ends emission only;
 * living particles play out their time.
 */
#include "particle/ParticleSystem.h"

#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Log.h"
#include "files/FileUtils.h"
#include "render/Renderer.h"
#include "scene/ResourcePath.h"

namespace engine {
namespace {
// Effect files are small; anything larger is not one of ours.
constexpr size_t kMaxFileBytes = 1u << 20;
// A particle lives at least this long, whatever the variance says.
constexpr float kMinLife = 0.01f;
// Frames longer than this (a stall) are played as this much.
constexpr float kMaxStep = 0.25f;
constexpr float kPi = 3.14159265358979f;

struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Reads `count` finite numbers of an optional array member into `out`; absent leaves `out`.
bool numbers(const cJSON* root, const char* key, int count, float* out, std::string* error) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, key);
    if (!item) return true;
    // A lone value may be written bare or as an array of one: 2 and [2] mean the same.
    const bool single = count == 1 && cJSON_IsNumber(item);
    if (!single && (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != count)) {
        *error = std::string(key) + ": " + std::to_string(count) + (count == 1 ? " number" : " numbers") + " expected";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const cJSON* n = single ? item : cJSON_GetArrayItem(item, i);
        // The bound keeps later arithmetic well inside what a float holds. Elements before a bad
        // one are already in `out` by then, so callers pass scratch values or a config they throw
        // away on failure.
        if (!cJSON_IsNumber(n) || !std::isfinite(n->valuedouble) || std::fabs(n->valuedouble) > 1e6) {
            *error = std::string(key) + ": not a number in range";
            return false;
        }
        out[i] = static_cast<float>(n->valuedouble);
    }
    return true;
}

// Reads a mean and its variance as [mean, variance]. An absent key keeps both defaults. The sign
// of the variance is dropped, since the random factor runs both ways anyway: [2, -0.5] gives 2 and
// 0.5.
bool pair(const cJSON* root, const char* key, float* mean, float* var, std::string* error) {
    float v[2] = {*mean, *var};
    if (!numbers(root, key, 2, v, error)) return false;
    *mean = v[0];
    *var = std::fabs(v[1]);
    return true;
}

// Seeds the scratch values with the current vector, so an absent key leaves it as it was.
bool vec(const cJSON* root, const char* key, Vec2* out, std::string* error) {
    float v[2] = {out->x, out->y};
    if (!numbers(root, key, 2, v, error)) return false;
    *out = Vec2(v[0], v[1]);
    return true;
}

bool colour(const cJSON* root, const char* key, Color4F* out, std::string* error) {
    float v[4] = {out->r, out->g, out->b, out->a};
    if (!numbers(root, key, 4, v, error)) return false;
    // The range reaches down to -1 because variances are read here too. Final colours are brought
    // into 0 to 1 when a particle is born.
    for (float& c : v) c = std::min(1.0f, std::max(-1.0f, c));
    *out = Color4F(v[0], v[1], v[2], v[3]);
    return true;
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t byteOf(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

// Keeps colour and drops coverage: drawn over premultiplied pixels, the picture's light is added
// to what lies below (source + destination).
ColorTransform additiveTransform() {
    ColorTransform t;
    t.kind = ColorTransform::Kind::Matrix;
    const float rows[16] = {1, 0, 0, 0, /**/ 0, 1, 0, 0, /**/ 0, 0, 1, 0, /**/ 0, 0, 0, 0};
    std::copy(rows, rows + 16, t.matrix);
    return t;
}
}  // namespace

// Works on a local config and copies it out only at the very end, so after a failure the caller's
// config is untouched. Every failing path sets the error text, which create relies on.
bool ParticleSystem::parse(const std::string& json, ParticleConfig* config, std::string* error) {
    std::string ignored;
    std::string* why = error ? error : &ignored;
    // The length is passed along, so the text needs no terminator. The owning pointer frees the
    // tree on every return.
    JsonPtr root(cJSON_ParseWithLength(json.data(), json.size()));
    if (!root || !cJSON_IsObject(root.get())) {
        *why = "not a JSON object";
        return false;
    }
    ParticleConfig c;
    const cJSON* texture = cJSON_GetObjectItemCaseSensitive(root.get(), "texture");
    if (!cJSON_IsString(texture) || !texture->valuestring || !*texture->valuestring) {
        *why = "texture: a picture name expected";
        return false;
    }
    // Copied into a string, because the tree it points into is freed on return.
    c.texture = texture->valuestring;
    // Read as a float so that the common reader can be used. Numbers there stop at a million,
    // which a float still holds exactly as a whole number.
    float maxParticles = static_cast<float>(c.maxParticles);
    // The chain stops at the first bad key, so the message names that one.
    if (!numbers(root.get(), "maxParticles", 1, &maxParticles, why) ||
        !numbers(root.get(), "emissionRate", 1, &c.emissionRate, why) ||
        !numbers(root.get(), "duration", 1, &c.duration, why) || !pair(root.get(), "life", &c.life, &c.lifeVar, why) ||
        !pair(root.get(), "angle", &c.angle, &c.angleVar, why) || !pair(root.get(), "speed", &c.speed, &c.speedVar, why) ||
        !vec(root.get(), "gravity", &c.gravity, why) || !vec(root.get(), "positionVar", &c.posVar, why) ||
        !pair(root.get(), "startSize", &c.startSize, &c.startSizeVar, why) ||
        !pair(root.get(), "endSize", &c.endSize, &c.endSizeVar, why) ||
        !colour(root.get(), "startColor", &c.startColor, why) ||
        !colour(root.get(), "startColorVar", &c.startColorVar, why) ||
        !colour(root.get(), "endColor", &c.endColor, why) || !colour(root.get(), "endColorVar", &c.endColorVar, why))
        return false;
    if (!(maxParticles >= 1) || maxParticles > ParticleConfig::kMaxParticles) {
        *why = "maxParticles: 1 to " + std::to_string(ParticleConfig::kMaxParticles) + " expected";
        return false;
    }
    // A fraction is cut off here: 10.9 becomes 10, while 0.5 was already refused above.
    c.maxParticles = static_cast<int>(maxParticles);
    if (c.emissionRate < 0 || c.emissionRate > ParticleConfig::kMaxRate) {
        *why = "emissionRate: 0 to " + std::to_string(static_cast<int>(ParticleConfig::kMaxRate)) + " expected";
        return false;
    }
    if (!(c.life > 0)) {
        *why = "life: a mean above 0 expected";
        return false;
    }
    if (c.startSize < 0 || c.endSize < 0) {
        *why = "startSize, endSize: not below 0";
        return false;
    }
    // The vector reader keeps signs, so the spread is made positive here, as the pairs do for
    // their variances.
    c.posVar = Vec2(std::fabs(c.posVar.x), std::fabs(c.posVar.y));
    const cJSON* additive = cJSON_GetObjectItemCaseSensitive(root.get(), "additive");
    // An absent key keeps the default. Numbers such as 0 or 1 are refused, not read as a truth
    // value.
    if (additive) {
        if (!cJSON_IsBool(additive)) {
            *why = "additive: true or false expected";
            return false;
        }
        c.additive = cJSON_IsTrue(additive);
    }
    *config = c;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    const std::string path = resolveResourcePath(file);
    std::vector<unsigned char> data;
    std::string error;
    ParticleConfig config;
    if (path.empty() || !FileUtils::getInstance()->getData(path, data)) {
        error = "cannot be read";
    } else if (data.size() > kMaxFileBytes) {
        error = "too large";
    } else {
        // The result is not looked at, because a failure always leaves text in `error`, and that
        // is tested next for all three cases.
        parse(std::string(data.begin(), data.end()), &config, &error);
    }
    if (!error.empty()) {
        log("%s(%u): \"particle effect [%s]: %s\"", __FILE__, (unsigned)__LINE__, file.c_str(), error.c_str());
        return nullptr;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* p = new ParticleSystem();
    // Only an object that was set up goes to autorelease; a failed one is deleted right here.
    if (p->initWithConfig(config)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    m_config = config;
    // A config built in code has not been through parse, so the count is bounded again: 0 becomes
    // 1.
    m_config.maxParticles = std::max(1, std::min(config.maxParticles, ParticleConfig::kMaxParticles));
    // update emits only below this count, so adding a particle never has to move the others in
    // memory.
    m_particles.reserve(static_cast<size_t>(m_config.maxParticles));
    scheduleUpdate();
    return true;
}

// Starts the emission clock over. Particles still alive are kept and go on beside the new ones.
void ParticleSystem::resetSystem() {
    m_bActive = true;
    m_fElapsed = 0;
    m_fEmitCounter = 0;
}

void ParticleSystem::stopSystem() {
    m_bActive = false;
    // Drops the fraction of a particle saved up so far, so a later start begins from nothing.
    m_fEmitCounter = 0;
}

// Steps the generator and maps its state to -1 to 1: 0 would give -1, the middle of the range
// about 0, the top 1. The state must not be 0, since shifts and exclusive-ors would keep it there
// for good.
float ParticleSystem::randomMinus1To1() {
    // xorshift32
    m_uRandom ^= m_uRandom << 13;
    m_uRandom ^= m_uRandom >> 17;
    m_uRandom ^= m_uRandom << 5;
    return static_cast<float>(m_uRandom) / 2147483647.5f - 1.0f;
}

void ParticleSystem::emit() {
    const ParticleConfig& c = m_config;
    Particle p;
    // The lower limit also protects the divisions by timeLeft below. A life of 1 with a variance
    // of 2 can come out as -1 and becomes 0.01.
    p.timeLeft = std::max(kMinLife, c.life + c.lifeVar * randomMinus1To1());
    p.pos = Vec2(c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1());
    // Degrees to radians; 0 points along positive x and 90 along positive y.
    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * kPi / 180.0f;
    const float speed = c.speed + c.speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
    // Change per second: from 10 to 30 over 2 seconds is 10. The end size is limited first, so the
    // size heads for 0 at the lowest.
    p.sizeDelta = (endSize - p.size) / p.timeLeft;
    // Every channel draws its own random number, so a variance can shift the hue as well as the
    // brightness.
    auto vary = [this](const Color4F& mean, const Color4F& var) {
        return Color4F(clamp01(mean.r + var.r * randomMinus1To1()), clamp01(mean.g + var.g * randomMinus1To1()),
                       clamp01(mean.b + var.b * randomMinus1To1()), clamp01(mean.a + var.a * randomMinus1To1()));
    };
    p.color = vary(c.startColor, c.startColorVar);
    const Color4F end = vary(c.endColor, c.endColorVar);
    // Both ends lie within 0 to 1, so the straight path between them does too, apart from
    // rounding.
    p.colorDelta = Color4F((end.r - p.color.r) / p.timeLeft, (end.g - p.color.g) / p.timeLeft,
                           (end.b - p.color.b) / p.timeLeft, (end.a - p.color.a) / p.timeLeft);
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    Node::update(dt);
    if (!(dt > 0)) return;  // also not a number
    // After a stall of 2 seconds the effect moves on by 0.25, which also limits how many particles
    // one call can emit.
    dt = std::min(dt, kMaxStep);
    if (m_bActive && m_config.emissionRate > 0) {
        // The fraction is carried to the next frame, so the rate holds at any frame rate. At 50 a
        // second and a step of 0.03 the counter gains 1.5: one particle now, a half kept.
        m_fEmitCounter += m_config.emissionRate * dt;
        while (m_fEmitCounter >= 1.0f) {
            m_fEmitCounter -= 1.0f;
            // When the effect is full the birth is skipped but still paid for, so no burst follows
            // once places come free.
            if (m_particles.size() < static_cast<size_t>(m_config.maxParticles)) emit();
        }
        m_fElapsed += dt;
        // A negative duration never ends the emission. A duration of 0 ends it after this first
        // step, with what that step emitted.
        if (m_config.duration >= 0 && m_fElapsed >= m_config.duration) stopSystem();
    }
    const Vec2 gravity = m_config.gravity;
    // Particles born above take part in this same step. The index moves on only for survivors.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // Fills the gap with the last particle instead of shifting the rest, so the drawing
            // order may change. The index stays put because the moved particle has not been
            // stepped yet. If the last one itself expires, it is assigned to itself and then
            // removed.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity acts within the same step. From rest with a
        // pull of -100 and a step of 0.1, velocity becomes -10 and the position moves by -1.
        p.velocity = Vec2(p.velocity.x + gravity.x * dt, p.velocity.y + gravity.y * dt);
        p.pos = Vec2(p.pos.x + p.velocity.x * dt, p.pos.y + p.velocity.y * dt);
        // A shrinking particle can land slightly below 0 through rounding.
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        ++i;
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_particles.empty()) return;
    const Color3B& tint = getDisplayedColor();
    // The node's own opacity scales every particle's alpha, as its displayed colour scales theirs.
    const float opacity = getDisplayedOpacity() / 255.0f;
    ImageDraw image;
    image.transform = transform;
    image.texture = m_config.texture;
    // Set once for the whole batch; the loop changes only place and colour.
    if (m_config.additive) image.effect = additiveTransform();
    for (const Particle& p : m_particles) {
        const float alpha = clamp01(p.color.a) * opacity;
        // Written as a negated test so that a size that is not a number is skipped as well.
        if (!(p.size > 0) || alpha <= 0) continue;
        // Centres the square on the particle: position 10 with size 4 covers 8 to 12.
        image.dest = Rect(p.pos.x - p.size / 2, p.pos.y - p.size / 2, p.size, p.size);
        // The tint runs from 0 to 255, so 255 leaves the colour alone. Red 0.5 under a tint of 128
        // gives about 0.251, stored as 64.
        image.color = Color4B(byteOf(p.color.r * tint.r / 255.0f), byteOf(p.color.g * tint.g / 255.0f),
                              byteOf(p.color.b * tint.b / 255.0f), byteOf(alpha));
        renderer->drawImage(image);
    }
}

}  // namespace engine
