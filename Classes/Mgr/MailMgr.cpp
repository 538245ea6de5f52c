#include "Mgr/MailMgr.h"

namespace {
MailMgr* g_pMailMgr = nullptr;
}

MailMgr* MailMgr::getInstance() {
    if (!g_pMailMgr) g_pMailMgr = new MailMgr();
    return g_pMailMgr;
}

void MailMgr::destroyInstance() {
    delete g_pMailMgr;
    g_pMailMgr = nullptr;
}

void MailMgr::onTimer() {}
