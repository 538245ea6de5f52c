#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/SdkAnswerRunner.h"
#include "sdk/SdkBackend.h"

namespace engine {

// A channel SDK and host for tests: records every call with its arguments and answers from a
// script. Nothing is answered until a test scripts it.
class FakeSdk : public SdkBackend {
public:
    struct Call {
        SdkCall call;
        std::vector<std::string> args;
    };

    // Installs a new fake as the process's back end; it lives until the next install.
    static FakeSdk* install();
    ~FakeSdk() override;

    // How later calls of login, logout, pay or exit are answered.
    void setAnswer(SdkCall call, const SdkAnswer& answer);
    // The login record of a login success.
    void setUser(const SdkUser& user);
    // What getDeviceCode gives; a host without one leaves the caller's text unchanged.
    void setDeviceCode(const std::string& code);
    void setNoDeviceCode();

    // The SDK acting on its own: answers as if the call had been made (a logout from the SDK's
    // tool bar, a late pay result). order is what a pay answer reports.
    void fire(SdkCall call, const SdkAnswer& answer, const std::string& order = "");
    // The host delivering its channel code through HostActivity::callbackChannel.
    void deliverChannel(const std::string& code, SdkThread thread);
    // Waits until every answer started on an own thread has run.
    void waitForAnswers() { m_runner.join(); }

    std::vector<Call> getCalls() const;
    // Calls of one kind, in order.
    std::vector<Call> getCalls(SdkCall call) const;
    void clearCalls();

    void onCallbackSet(SdkCall which, bool set) override;
    void login(const std::string& param) override;
    void logout(const std::string& param) override;
    void exit() override;
    void onDestroy() override;
    void pay(int fen, const std::string& name, int count, const std::string& remain,
             const std::string& callbackUrl) override;
    void setData(const std::string& key, const std::string& json) override;
    void setRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& zoneId, const std::string& zoneName) override;
    bool getDeviceCode(std::string& out) override;
    void openFile(const std::string& path) override;
    void cpyRedPackage(const std::string& text) override;

private:
    FakeSdk() = default;
    void record(SdkCall call, std::vector<std::string> args);
    void answer(SdkCall call, const std::string& order);

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::map<SdkCall, SdkAnswer> m_answers;
    SdkUser m_user{"fake_app", "fake_sdk", "fake_uin", "fake_sess"};
    std::string m_strDeviceCode = "fake-device-code";
    bool m_bHasDeviceCode = true;
    // Last, so that its threads end before the rest goes.
    SdkAnswerRunner m_runner;
};

}  // namespace engine
