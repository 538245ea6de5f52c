/*
 * Drives a progress-bar widget from the percent it shows when the action starts to a target
 * percent. initWithPercent() stamps the creation time, startWithTarget() reads the bar's starting
 * percent, and each update() works out the new percent afresh from the clock, ignoring the
 * progress it is handed. A target that is no LoadingBar is left alone.
 */
#include "Global/LoadingBarTo.h"

#include <algorithm>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "base/Clock.h"
#include "ui/LoadingBar.h"

LoadingBarTo* LoadingBarTo::create(float fDuration, float fPercent) {
    LoadingBarTo* pAction = new LoadingBarTo();
    return finishCreate(pAction, pAction->initWithPercent(fDuration, fPercent));
}

bool LoadingBarTo::initWithPercent(float fDuration, float fPercent) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(fDuration > 0)) fDuration = 0;
    m_fPercent = fPercent;
    m_i64CreateTime = engine::Clock::get()->utcMs();
    m_i64DurationMs = static_cast<int64_t>(fDuration * 1000.0);
    return ActionInterval::initWithDuration(fDuration);
}

LoadingBarTo* LoadingBarTo::clone() const { return create(m_fDuration, m_fPercent); }

LoadingBarTo* LoadingBarTo::reverse() const {
    GAME_CHECK_LINE("CHECKF", "LoadingBarTo::reverse");
    return clone();
}

void LoadingBarTo::startWithTarget(engine::Node* pTarget) {
    ActionInterval::startWithTarget(pTarget);
    if (auto* pBar = dynamic_cast<engine::ui::LoadingBar*>(pTarget)) m_fStartPercent = pBar->getPercent();
}

void LoadingBarTo::update(float) {
    if (m_i64DurationMs <= 0) return;
    auto* pBar = dynamic_cast<engine::ui::LoadingBar*>(m_pTarget);
    if (!pBar) return;
    // A clock set back before the creation counts as no time passed.
    const int64_t i64Passed =
        std::max<int64_t>(0, std::min(engine::Clock::get()->utcMs() - m_i64CreateTime, m_i64DurationMs));
    // Going from 20 to 80 over 2000 ms, 500 ms after creation gives 20 + 60 * 500 / 2000 = 35.
    const double dPercent = m_fStartPercent + (static_cast<double>(m_fPercent) - m_fStartPercent) *
                                                  static_cast<double>(i64Passed) / static_cast<double>(m_i64DurationMs);
    pBar->setPercent(static_cast<float>(dPercent));
}
