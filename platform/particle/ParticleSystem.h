#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"
#include "scene/Node.h"

namespace engine {

// What an effect file describes (Resources/particle/README.md gives the file format). Angles are
// in degrees (0 along +x, 90 up), lengths in design units, times in seconds; each "Var" is the
// most a particle's value may lie above or below the mean.
struct ParticleConfig {
    std::string texture;         // picture of one particle, found by the resource lookup
    int maxParticles = 50;       // alive at once
    float emissionRate = 20;     // new particles a second
    float duration = -1;         // seconds of emission; below 0: forever
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;                // units a second, a second
    Vec2 posVar;                 // start offset from the emitter, either way
    float startSize = 32, startSizeVar = 0;
    float endSize = 32, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    bool additive = false;       // light added to what lies below instead of drawn over it

    // Largest values a file may ask for.
    static constexpr int kMaxParticles = 2000;
    static constexpr float kMaxRate = 10000;
};

// A particle emitter: while active it emits particles from its position at the configured rate;
// each one moves, grows or shrinks and changes colour over its life and is drawn as a picture
// tinted by its colour (and the node's displayed colour and opacity), in the node's own space.
// The node updates itself every frame while running; random values come from a generator of its
// own with a fixed seed, so two systems made alike behave alike.
class ParticleSystem : public Node {
public:
    // Null (and a logged reason) when the file cannot be read or is not an effect.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Reads an effect file's text; false with the reason in `error`.
    static bool parse(const std::string& json, ParticleConfig* config, std::string* error);

    const ParticleConfig& getConfig() const { return m_config; }
    void setBlendAdditive(bool additive) { m_config.additive = additive; }
    bool isBlendAdditive() const { return m_config.additive; }

    // Starts emitting again from the start (the living particles stay).
    void resetSystem();
    // Emits no more; the living particles play out.
    void stopSystem();
    // Still emitting.
    bool isActive() const { return m_bActive; }
    size_t getParticleCount() const { return m_particles.size(); }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config);

private:
    struct Particle {
        Vec2 pos, velocity;
        float size = 0, sizeDelta = 0;
        Color4F color, colorDelta;
        float timeLeft = 0;
    };
    // -1..1
    float randomMinus1To1();
    void emit();

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    float m_fElapsed = 0;
    float m_fEmitCounter = 0;
    bool m_bActive = true;
    uint32_t m_uRandom = 0x2545F491u;
};

}  // namespace engine
