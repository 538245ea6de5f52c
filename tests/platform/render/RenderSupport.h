/*
 * Gives drawing tests their input pictures and a way to judge the output. PictureFolder makes a
 * temporary folder and points the engine's resource lookup at it, so a test writes a picture and
 * then loads it by its bare name. Pixels holds what a renderer read back, and near() compares one
 * of its pixels with the expected colour. The lookup is global, so only one PictureFolder should
 * be alive at a time: the first to go clears it for the other.
 */
#pragma once
// Helpers of the drawing tests: pictures written to a temporary folder that the resource lookup
// sees, and pixels of a read-back picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/Types.h"
#include "scene/ResourcePath.h"

namespace render_support {

// A temporary folder that resource names resolve into while alive.
class PictureFolder {
public:
    PictureFolder() {
        // mkdtemp writes the final name over the X characters, so this has to be an array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/render_test_XXXXXX";
        const char* made = mkdtemp(tmpl);
        m_strDir = made ? made : "/tmp";
        // The resolver captures this copy and not the object, so it does not depend on the
        // object's lifetime.
        std::string dir = m_strDir;
        engine::setResourceResolver([dir](const std::string& name) -> std::string {
            std::string path = dir + "/" + name;
            struct stat st;
            // Only regular files count as found; a folder or a missing name gives an empty string.
            return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
        });
    }
    ~PictureFolder() {
        // The lookup is cleared before the files go. rmdir removes only an empty folder, which is
        // why files made here must be listed in m_files.
        engine::setResourceResolver(nullptr);
        for (const std::string& f : m_files) std::remove(f.c_str());
        rmdir(m_strDir.c_str());
    }
    const std::string& dir() const { return m_strDir; }

    // Writes a width x height PNG whose pixel (x, y), rows from the top, is colourAt(x, y).
    void writePng(const std::string& name, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& colourAt) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by pitch, because SDL may pad them beyond 4 * width bytes.
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = colourAt(x, y);
                row[4 * x] = c.r;
                row[4 * x + 1] = c.g;
                row[4 * x + 2] = c.b;
                row[4 * x + 3] = c.a;
            }
        }
        std::string path = m_strDir + "/" + name;
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        m_files.push_back(path);
    }
    void writePng(const std::string& name, int width, int height, const engine::Color4B& colour) {
        writePng(name, width, height, [colour](int, int) { return colour; });
    }
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::string path = m_strDir + "/" + name;
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        m_files.push_back(path);
    }
    // Gives the path for a name without creating the file, and lists it for removal at the end.
    // Removing one that was never made does no harm.
    std::string path(const std::string& name) {
        m_files.push_back(m_strDir + "/" + name);
        return m_files.back();
    }

private:
    std::string m_strDir;
    std::vector<std::string> m_files;
};

// RGBA rows, top row first, as read back from a renderer.
struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    engine::Color4B at(int x, int y) const {
        // A pixel outside the picture fails the test and gives transparent black, instead of
        // reading past the buffer.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside " << width << " x " << height;
            return engine::Color4B(0, 0, 0, 0);
        }
        // Widened before multiplying, so large pictures do not overflow an int. In a picture 100
        // wide, (50, 50) is pixel 5050 and starts at byte 20200.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
};

inline std::string str(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Each channel within `tolerance` of the expected one.
inline ::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected,
                                       int tolerance = 2) {
    // Kept as int, since a difference may be negative. The limit is inclusive: with a tolerance of
    // 2, an expected 128 accepts 126 to 130, which leaves room for rounding in the blending.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d)
        if (v > tolerance || v < -tolerance)
            return ::testing::AssertionFailure() << str(actual) << " is not " << str(expected);
    return ::testing::AssertionSuccess();
}

}  // namespace render_support
