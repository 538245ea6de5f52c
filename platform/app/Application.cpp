/*
 * Remembers the application object built last for getInstance(), and checks an address before
 * logging it.
 */
#include "app/Application.h"

#include "base/Log.h"

namespace engine {
namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::openURL(const std::string& url) {
    bool bPrintable = !url.empty();
    // Read as unsigned, bytes from 0x80 up, as in UTF-8 text, pass instead of comparing below
    // 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) bPrintable = false;
    if (!bPrintable) {
        ENGINE_CHECK_LOG("CHECKF", bPrintable);
        return false;
    }
    log("Application::openURL(%s)", url.c_str());
    return true;
}

}  // namespace engine
