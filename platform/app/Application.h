#pragma once
#include <string>

namespace engine {

// The program's life cycle. The game derives its application object from this; the desktop
// entry point creates it through createApplication() and drives the hooks.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // GL context attributes asked for before the view exists.
    virtual void initGLContextAttrs() {}
    // Returns false when start-up failed; the program then ends.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Hands an address to the system's web browser. The desktop hands it to nothing: it logs the
    // address and starts no process. False (logged) for an empty address or one holding control
    // characters.
    static bool openURL(const std::string& url);
};

// Defined by the game: the application object the engine runs.
Application* createApplication();

}  // namespace engine
