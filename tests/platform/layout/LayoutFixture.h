#pragma once
// Layout tests: a running scene and a fresh folder of layout files that the resource lookup
// searches, removed after each test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "scene/ResourcePath.h"
#include "scene/Scene.h"
#include "support/Harness.h"

namespace layout_tests {

class LayoutTest : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        char folder[] = "/tmp/layout_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_dir = folder;
        lookIn(m_dir);
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        stepFrames(1);
    }
    void TearDown() override {
        engine::setResourceResolver(nullptr);
        World::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Resource names resolve to files under `dir`.
    static void lookIn(const std::string& dir) {
        engine::setResourceResolver([dir](const std::string& name) {
            std::string path = dir + "/" + name;
            struct stat st;
            return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
        });
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream out(m_dir + "/" + name, std::ios::binary);
        out << text;
    }

    std::string m_dir;
    engine::Scene* m_scene = nullptr;
};

}  // namespace layout_tests
