// The particle emitter: its effect files, emission over time and drawing, additive or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "particle/ParticleSystem.h"
#include "platform/render/RenderSupport.h"
#include "render/SdlRenderer.h"
#include "support/Harness.h"

using namespace engine;
using render_support::near;
using render_support::PictureFolder;
using render_support::Pixels;

namespace {

class ParticleTest : public testing_support::World {};

// Goes from the least a file may contain, through the sample effect, to files with one fault each.
// A refusal must name the key at fault, so that whoever wrote the effect can find it.
TEST_F(ParticleTest, EffectFilesAreReadOrRefusedWithTheKeyAtFault) {
    ParticleConfig config;
    std::string error;
    ASSERT_TRUE(ParticleSystem::parse(R"({"texture": "dot.png"})", &config, &error)) << error;
    EXPECT_EQ(config.texture, "dot.png");
    // Only the texture is required; these two values are the defaults for keys left out.
    EXPECT_EQ(config.maxParticles, 50);
    EXPECT_FALSE(config.additive);

    std::ifstream in(CORVELLINE_RESOURCES_DIR "/particle/spark.json");
    std::stringstream sample;
    sample << in.rdbuf();
    ASSERT_TRUE(ParticleSystem::parse(sample.str(), &config, &error)) << error;
    EXPECT_EQ(config.maxParticles, 40);
    EXPECT_FLOAT_EQ(config.lifeVar, 0.3f);
    EXPECT_FLOAT_EQ(config.gravity.y, -160);
    EXPECT_TRUE(config.additive);

    // The faults cover missing keys, wrong types, wrong counts and values out of range. 1e300 is a
    // valid JSON number but far beyond what a float can hold, about 3.4e38.
    const struct {
        const char* json;
        const char* fault;
    } bad[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"texture": ""})", "texture"},
        {R"({"maxParticles": 5})", "texture"},
        {R"({"texture": "d.png", "maxParticles": 0})", "maxParticles"},
        {R"({"texture": "d.png", "maxParticles": 2001})", "maxParticles"},
        {R"({"texture": "d.png", "emissionRate": -1})", "emissionRate"},
        {R"({"texture": "d.png", "life": [0, 1]})", "life"},
        {R"({"texture": "d.png", "life": 1})", "life"},
        {R"({"texture": "d.png", "gravity": [0, 1, 2]})", "gravity"},
        {R"({"texture": "d.png", "speed": [1e300, 0]})", "speed"},
        {R"({"texture": "d.png", "startColor": [1, 1, "x", 1]})", "startColor"},
        {R"({"texture": "d.png", "endSize": [-3, 0]})", "endSize"},
        {R"({"texture": "d.png", "additive": "yes"})", "additive"},
    };
    for (const auto& b : bad) {
        // Cleared for each case, so a message left from the one before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(ParticleSystem::parse(b.json, &config, &error)) << b.json;
        EXPECT_NE(error.find(b.fault), std::string::npos) << b.json << " gave: " << error;
    }
    // create() has no error parameter: it returns null and puts the reason in the log.
    EXPECT_EQ(ParticleSystem::create("particle/none.json"), nullptr);
    EXPECT_TRUE(logs().contains("\"particle effect [particle/none.json]: cannot be read\""));
}

TEST_F(ParticleTest, ParticlesAreEmittedAtTheRateUpToTheMostAndPlayOutAfterTheDuration) {
    ParticleConfig c;
    c.texture = "dot.png";
    c.emissionRate = 30;
    // The cap has to matter: 30 a second living 0.5 s each would be about 15 at once, so 10 is
    // reached well within the duration.
    c.maxParticles = 10;
    c.life = 0.5f;
    c.duration = 1.0f;
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    ASSERT_NE(p, nullptr);
    p->update(0.1f);
    // 0.1 s at 30 a second gives 3 particles.
    EXPECT_EQ(p->getParticleCount(), 3u);
    size_t most = 0;
    // 27 steps of 1/30 s are 0.9 s, which with the 0.1 s above makes up the duration.
    for (int i = 0; i < 27; ++i) {  // to 1 s in all
        p->update(1.0f / 30);
        most = std::max(most, p->getParticleCount());
    }
    EXPECT_EQ(most, 10u) << "never more than the most";
    EXPECT_FALSE(p->isActive()) << "the duration is over";
    // 16 steps are about 0.53 s, just longer than a life of 0.5 s, so even a particle emitted at
    // the very end is gone.
    for (int i = 0; i < 16; ++i) p->update(1.0f / 30);
    EXPECT_EQ(p->getParticleCount(), 0u) << "the last ones played out";
    p->update(-1.0f);  // a clock going back does nothing
    // Starts the effect again from nothing: the same 0.1 s must give the same 3 particles as at
    // first.
    p->resetSystem();
    p->update(0.1f);
    EXPECT_EQ(p->getParticleCount(), 3u);
}

TEST_F(ParticleTest, AdditiveParticlesAddTheirLightToWhatLiesBelow) {
    PictureFolder folder;
    folder.writePng("dot.png", 8, 8, Color4B(255, 255, 255, 255));
    const Color4B background(40, 40, 40, 255);
    // Draws one still particle over the background and reads the picture back. Equal start and end
    // values keep its size and colour the same at whatever age it is drawn.
    auto drawOne = [&](bool additive) {
        ParticleConfig c;
        c.texture = "dot.png";
        c.emissionRate = 1000;
        // 0.01 s at 1000 a second would bring 10 particles; the cap leaves exactly one, so no
        // overlap adds light twice.
        c.maxParticles = 1;
        c.life = 10;
        c.speed = 0;
        c.startSize = c.endSize = 20;
        c.startColor = c.endColor = Color4F(1, 0.5f, 0, 1);
        c.additive = additive;
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        p->setPosition(50, 50);
        p->update(0.01f);
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create(100, 100, Size(100, 100));
        renderer->beginFrame();
        // The background must be drawn before the particle, since blending works on what is
        // already there.
        renderer->drawRect(AffineTransform::IDENTITY, Rect(0, 0, 100, 100), background);
        p->visit(renderer.get(), AffineTransform::IDENTITY);
        renderer->endFrame();
        Pixels px;
        px.rgba = renderer->readPixels(&px.width, &px.height);
        return px;
    };
    const Pixels added = drawOne(true);
    // Added to 40, 40, 40: red 40 + 255 stops at 255, green 40 + 128 is 168, and blue 40 + 0 stays
    // 40.
    EXPECT_TRUE(near(added.at(50, 50), Color4B(255, 168, 40, 255)));
    // The particle is 20 wide around (50, 50), so it reaches from 40 to 60 and leaves this corner
    // alone.
    EXPECT_TRUE(near(added.at(5, 5), background)) << "outside the particle";
    const Pixels over = drawOne(false);
    // At full alpha, ordinary blending replaces the background, so the particle's own colour
    // remains.
    EXPECT_TRUE(near(over.at(50, 50), Color4B(255, 128, 0, 255)));
}

}  // namespace
