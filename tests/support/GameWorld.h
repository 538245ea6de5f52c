#pragma once
// A fresh game world per test: the engine world of Harness.h plus a temporary writable path and
// every game singleton torn down afterwards.
#include <string>

#include "support/Harness.h"

namespace testing_support {

class GameWorld : public World {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& writablePath() const { return m_strWritable; }

private:
    std::string m_strWritable;
};

// Destroys every game singleton (a later getInstance() starts afresh).
void resetGameSingletons();

}  // namespace testing_support
