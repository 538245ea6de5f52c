#pragma once

namespace engine {

// Drawing back end. The director calls beginFrame, visits the running scene, then endFrame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
};

}  // namespace engine
