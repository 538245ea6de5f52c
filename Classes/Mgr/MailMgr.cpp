/*
 * Keeps the mail notices in a map by id and mirrors them in saved-setting slots. initMail fills
 * the map from the slots, and the queries read only the map, so they find nothing before it has
 * run. lookMail and clearMail change map and slots together, while clear drops the map alone and
 * leaves the slots for a later initMail.
 */
#include "Mgr/MailMgr.h"

#include <algorithm>

#include "SaveData/SaveData.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/SceneMain.h"

namespace {
MailMgr* g_pMailMgr = nullptr;

constexpr int kLookRead = 1;
// A slot holds id x 10 + look flag; 0 is an empty slot.
constexpr int kSlotFactor = 10;
}  // namespace

MailMgr* MailMgr::getInstance() {
    if (!g_pMailMgr) g_pMailMgr = new MailMgr();
    return g_pMailMgr;
}

void MailMgr::destroyInstance() { engine::safeRelease(g_pMailMgr); }

MailMgr::~MailMgr() = default;

void MailMgr::clear() {
    m_bInit = false;
    m_mapMail.clear();
}

void MailMgr::initMail() {
    m_bInit = true;
    for (int nSlot = SAVE_DATA_mail_id01; nSlot <= SAVE_DATA_mail_id15; ++nSlot) {
        const int64_t i64Value = GetSaveData(static_cast<SAVE_DATA>(nSlot));
        if (i64Value <= 0) continue;
        const uint32_t idMail = static_cast<uint32_t>(i64Value / kSlotFactor);
        // A slot value of 1231 gives id 123 with look flag 1. When two slots hold the same id, the
        // later one replaces the earlier in the map.
        m_mapMail[idMail] = ST_MAIL_TIPS_INFO{idMail, nSlot, static_cast<int32_t>(i64Value % kSlotFactor)};
    }
}

bool MailMgr::isLook(uint32_t idMail) const {
    auto iter = m_mapMail.find(idMail);
    return iter != m_mapMail.end() && iter->second.nLook == kLookRead;
}

void MailMgr::lookMail(uint32_t idMail) {
    auto iter = m_mapMail.find(idMail);
    if (iter != m_mapMail.end()) {
        iter->second.nLook = kLookRead;
        SetSaveData(static_cast<SAVE_DATA>(iter->second.nSaveSlot),
                    static_cast<int>(static_cast<int64_t>(idMail) * kSlotFactor + kLookRead));
    }
    // Runs for an unknown id too, and only after the flag has changed.
    if (auto* pLayer = SceneMain::findOpenLayer<LayerMail>("LayerMail")) pLayer->sortMailList(idMail);
}

void MailMgr::clearMail() {
    // The slots are zeroed first, because the map is what tells which slot each notice holds.
    for (const auto& kv : m_mapMail) SetSaveData(static_cast<SAVE_DATA>(kv.second.nSaveSlot), 0);
    m_mapMail.clear();
}

bool MailMgr::getMailSortKey(std::vector<int64_t>& vecId) const {
    vecId.clear();
    std::vector<ST_MAIL_TIPS_INFO> vecMail;
    for (const auto& kv : m_mapMail) vecMail.push_back(kv.second);
    std::sort(vecMail.begin(), vecMail.end());
    for (const ST_MAIL_TIPS_INFO& info : vecMail) vecId.push_back(info.idMail);
    return true;
}

bool MailMgr::getMailGreenTips() const {
    for (const auto& kv : m_mapMail)
        if (kv.second.nLook != kLookRead) return true;
    return false;
}

void MailMgr::onTimer() {}
