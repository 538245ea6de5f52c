/*
 * Stands in for the channel SDK and the host in tests. Each call from the game is first recorded;
 * login, logout, pay and exit then look up a scripted answer, which fire passes to the runner for
 * delivery through SdkBackend::deliver. The call list, the script and the user are shared under
 * m_mutex. That mutex is not recursive, so no method may hold it while calling another that locks.
 */
#include "sdk/FakeSdk.h"

#include <memory>

#include "sdk/HostActivity.h"

namespace engine {

FakeSdk* FakeSdk::install() {
    // The back end slot owns the object; the returned pointer is only borrowed and must not be
    // deleted by the test.
    FakeSdk* fake = new FakeSdk();
    SdkBackend::install(std::unique_ptr<SdkBackend>(fake));
    return fake;
}

// Delayed answers are waited for here, not cancelled.
FakeSdk::~FakeSdk() { m_runner.join(); }

void FakeSdk::setAnswer(SdkCall call, const SdkAnswer& answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[call] = answer;
}

void FakeSdk::setUser(const SdkUser& user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_user = user;
}

void FakeSdk::setDeviceCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strDeviceCode = code;
    // Undoes an earlier setNoDeviceCode.
    m_bHasDeviceCode = true;
}

void FakeSdk::setNoDeviceCode() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHasDeviceCode = false;
}

void FakeSdk::fire(SdkCall call, const SdkAnswer& answer, const std::string& order) {
    SdkUser user;
    {
        // The user is copied when the answer is fired, so a later setUser does not change an
        // answer already on its way. The lock ends before run, which leaves a callback free to
        // call into this object.
        std::lock_guard<std::mutex> lock(m_mutex);
        user = m_user;
    }
    SdkOutcome outcome = answer.outcome;
    m_runner.run(answer.thread, answer.delayMs, [call, outcome, user, order] { deliver(call, outcome, user, order); });
}

void FakeSdk::deliverChannel(const std::string& code, SdkThread thread) {
    m_runner.run(thread, 0, [code] { HostActivity::callbackChannel(code); });
}

void FakeSdk::answer(SdkCall call, const std::string& order) {
    SdkAnswer a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_answers.find(call);
        // A call without a script stays silent, just like one scripted as NoAnswer.
        if (it == m_answers.end()) return;
        // Copied because the entry may be changed by setAnswer once the lock ends.
        a = it->second;
    }
    if (a.outcome == SdkOutcome::NoAnswer) return;
    fire(call, a, order);
}

std::vector<FakeSdk::Call> FakeSdk::getCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<FakeSdk::Call> FakeSdk::getCalls(SdkCall call) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.call == call) out.push_back(c);
    return out;
}

void FakeSdk::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void FakeSdk::record(SdkCall call, std::vector<std::string> args) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(Call{call, std::move(args)});
}

// Filed under the setter's own kind, with "set" or "null" telling registration from clearing.
void FakeSdk::onCallbackSet(SdkCall which, bool set) { record(which, {set ? "set" : "null"}); }

void FakeSdk::login(const std::string& param) {
    // Recording comes first, so a test that sees the answer also finds the call in the list.
    record(SdkCall::Login, {param});
    answer(SdkCall::Login, "");
}

void FakeSdk::logout(const std::string& param) {
    record(SdkCall::Logout, {param});
    answer(SdkCall::Logout, "");
}

void FakeSdk::exit() {
    record(SdkCall::Exit, {});
    answer(SdkCall::Exit, "");
}

void FakeSdk::onDestroy() { record(SdkCall::OnDestroy, {}); }

void FakeSdk::pay(int fen, const std::string& name, int count, const std::string& remain,
                  const std::string& callbackUrl) {
    // Numbers are kept as decimal text in parameter order: a fen of 600 is args[0] == "600".
    record(SdkCall::Pay, {std::to_string(fen), name, std::to_string(count), remain, callbackUrl});
    // remain serves as the order that a successful pay reports.
    answer(SdkCall::Pay, remain);
}

void FakeSdk::setData(const std::string& key, const std::string& json) { record(SdkCall::SetData, {key, json}); }

void FakeSdk::setRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                          const std::string& zoneId, const std::string& zoneName) {
    record(SdkCall::SetRoleData, {roleId, roleName, roleLevel, zoneId, zoneName});
}

bool FakeSdk::getDeviceCode(std::string& out) {
    // Must stay ahead of the lock below, since record takes the same mutex and would otherwise
    // deadlock.
    record(SdkCall::GetDeviceCode, {});
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bHasDeviceCode) return false;
    out = m_strDeviceCode;
    return true;
}

void FakeSdk::openFile(const std::string& path) { record(SdkCall::OpenFile, {path}); }

void FakeSdk::cpyRedPackage(const std::string& text) { record(SdkCall::CpyRedPackage, {text}); }

}  // namespace engine
