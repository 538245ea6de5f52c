#pragma once
// A fresh game world per test: the engine world of Harness.h plus a temporary writable path and
// every game singleton torn down afterwards.
#include <map>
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

// Loads the shipped deployment settings (Resources/deploy.json) as the process's settings with
// some values changed, each named by its path ("hosts.resource", "limits.unpackMaxBytes"): a
// text takes the new text, a number the new value read as a number. Fails the test when a path
// names nothing or the settings refuse the result.
void loadDeploySettingsWith(const std::map<std::string, std::string>& mapChanges);
// The same with every host address of the shipped file that begins with `strShippedHost`
// (such as the resource and notice hosts, both at the development resource service) pointed
// at `strNewHost` instead, the rest of each address kept.
void loadDeploySettingsWithHost(const std::string& strShippedHost, const std::string& strNewHost,
                                std::map<std::string, std::string> mapChanges = {});
// The shipped value of a host ("resource" for hosts.resource).
std::string shippedHost(const std::string& strName);

}  // namespace testing_support
