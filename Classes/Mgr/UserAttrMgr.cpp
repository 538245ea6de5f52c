/*
 * Keeps the player's attribute values and, independently of them, talks to the phone-binding web
 * service. Each request method builds a query and hands it with a tag to sendBindRequest; the tag
 * travels with the request and tells recvHttpBind, the callback they share, which request a reply
 * belongs to. A status reply is a number for the setup screen. Other replies are text shown to the
 * player, and a success marker in that text closes the binding and password dialogs.
 */
#include "Mgr/UserAttrMgr.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/HttpHelper.h"
#include "Global/TextHelper.h"
#include "Root.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/SceneMain.h"
#include "app/Director.h"
#include "config/DeploySettings.h"
#include "net/HttpClient.h"
#include "scene/Scene.h"

namespace {
UserAttrMgr* g_pUserAttrMgr = nullptr;

const char kBindPath[] = "/mqbind/";
const char kTagBindStatus[] = "reqBindStatus";
const char kReplyOK[] = "[OK]";
// What of an answer goes to the hint, in bytes.
constexpr size_t kMaxHintBytes = 255;
constexpr int kTextNoService = 9124;

// These two groups leave out the password-change tags, so a failed password request is logged but
// raises no hint from recvHttpBind and does not reach LayerPhoneBind.
bool isCodeRequest(const std::string& strTag) { return strTag == "reqBindCode" || strTag == "reqUnBindCode"; }
bool isBindRequest(const std::string& strTag) { return strTag == "reqBind" || strTag == "reqUnBind"; }

// RFC 3986 percent-encoding: every byte but the unreserved characters.
std::string percentEncode(const std::string& strValue) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string strOut;
    // The bytes are taken as unsigned because a signed byte above 127 would turn negative and
    // index outside kHex. A plus sign (0x2B) becomes %2B, and a two-byte UTF-8 character becomes
    // two escapes, such as %C3%A9.
    for (unsigned char c : strValue) {
        const bool bUnreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '.' || c == '_' || c == '~';
        if (bUnreserved) {
            strOut += static_cast<char>(c);
        } else {
            strOut += '%';
            strOut += kHex[c >> 4];
            strOut += kHex[c & 15];
        }
    }
    return strOut;
}

// "name=value" with the value encoded, after "&" unless it is the first.
std::string queryParam(const char* pszName, const std::string& strValue, bool bFirst = false) {
    // Only the value is encoded; the name goes in as written, so it must be a literal that needs
    // no escaping.
    return std::string(bFirst ? "" : "&") + pszName + "=" + percentEncode(strValue);
}

// The decimal number at the start of the status reply (blanks first, a sign allowed), held to
// the int range; 0 when there is none.
int readBindStatus(const std::string& strBody) {
    // strtoll stops at the first character that is no digit and saturates on overflow, so "12abc"
    // gives 12, a text without a leading number gives 0, and an overlong number ends up at INT_MAX
    // through the check below.
    const long long llValue = std::strtoll(strBody.c_str(), nullptr, 10);
    if (llValue > INT_MAX) return INT_MAX;
    if (llValue < INT_MIN) return INT_MIN;
    return static_cast<int>(llValue);
}

// Removes every child of that name.
void removeChildrenNamed(engine::Node* pParent, const char* pszName) {
    while (engine::Node* pChild = pParent->getChildByName(pszName)) pParent->removeChild(pChild, true);
}
}  // namespace

UserAttrMgr* UserAttrMgr::getInstance() {
    if (!g_pUserAttrMgr) g_pUserAttrMgr = new UserAttrMgr();
    return g_pUserAttrMgr;
}

void UserAttrMgr::destroyInstance() { engine::safeRelease(g_pUserAttrMgr); }

UserAttrMgr::~UserAttrMgr() = default;

// Looks up with find, so reading an absent key does not create an entry. A stored 0 and a missing
// attribute look the same to the caller.
int64_t UserAttrMgr::getAttr(USER_ATTR eAttr) const {
    auto iter = m_mapAttr.find(eAttr);
    return iter == m_mapAttr.end() ? 0 : iter->second;
}

void UserAttrMgr::updateAttr(USER_ATTR eAttr, int64_t i64Value) { m_mapAttr[eAttr] = i64Value; }

void UserAttrMgr::clearData() { m_mapAttr.clear(); }

bool UserAttrMgr::reqBindStatus(const std::string& strAccount) {
    return sendBindRequest("query.php", queryParam("name", strAccount, true), kTagBindStatus);
}

bool UserAttrMgr::reqBindCode(const std::string& strAccount, const std::string& strPhone) {
    return sendBindRequest("bindcode.php", queryParam("name", strAccount, true) + queryParam("phone", strPhone),
                           "reqBindCode");
}

bool UserAttrMgr::reqBind(const std::string& strAccount, const std::string& strPhone, const std::string& strCode) {
    return sendBindRequest(
        "bind.php", queryParam("name", strAccount, true) + queryParam("phone", strPhone) + queryParam("code", strCode),
        "reqBind");
}

bool UserAttrMgr::reqUnBindCode(const std::string& strAccount) {
    return sendBindRequest("unbindcode.php", queryParam("name", strAccount, true), "reqUnBindCode");
}

bool UserAttrMgr::reqUnBind(const std::string& strAccount, const std::string& strCode) {
    return sendBindRequest("unbind.php", queryParam("name", strAccount, true) + queryParam("code", strCode),
                           "reqUnBind");
}

bool UserAttrMgr::reqChangePasswordCode(const std::string& strAccount, const std::string& strPhone) {
    return sendBindRequest("pwdcode.php", queryParam("name", strAccount, true) + queryParam("phone", strPhone),
                           "reqChangePasswordCode");
}

bool UserAttrMgr::reqChangePassword(const std::string& strAccount, const std::string& strPhone,
                                    const std::string& strCode, const std::string& strNewPassword) {
    // The digest is made and checked before the query is built, so a failed digest stops the
    // request and the service never receives an empty password field.
    const std::string strDigest = calcPasswordRoundFinal(strNewPassword);
    CHECKF(!strDigest.empty());
    return sendBindRequest("pwd.php",
                           queryParam("name", strAccount, true) + queryParam("phone", strPhone) +
                               queryParam("code", strCode) + queryParam("pwd", strDigest),
                           "reqChangePassword");
}

// True means only that the request was handed to the HTTP client. Whether it got through, and what
// the service answered, shows up later in recvHttpBind.
bool UserAttrMgr::sendBindRequest(const char* pszPage, const std::string& strQuery, const char* pszTag) {
    const std::string& strHost = engine::DeploySettings::getInstance()->getBindingHost();
    CHECKF(!strHost.empty());
    engine::HttpRequest request;
    request.setRequestType(engine::HttpRequest::Type::GET);
    // The host setting is used as it stands and no scheme is added here; kBindPath brings the
    // slash that separates it from the page. The query must arrive already encoded, since it is
    // not escaped again.
    request.setUrl(strHost + kBindPath + pszPage + "?" + strQuery);
    request.setTag(pszTag);
    // The callback captures nothing and asks for the manager when the reply arrives, so it holds
    // no pointer that could outlive a manager destroyed while the request was under way.
    request.setResponseCallback([](engine::HttpClient* pClient, engine::HttpResponse* pResponse) {
        UserAttrMgr::getInstance()->recvHttpBind(pClient, pResponse);
    });
    engine::HttpClient::getInstance()->send(request);
    return true;
}

void UserAttrMgr::recvHttpBind(engine::HttpClient*, engine::HttpResponse* pResponse) {
    CHECK(pResponse);
    const std::string& strTag = pResponse->getHttpRequest()->getTag();
    // The binding screen is told before the success test below, so it also hears of failed
    // requests. A code answer carries the outcome, while a bind answer only says that the reply is
    // in.
    if (isCodeRequest(strTag)) LayerPhoneBind::onCodeAnswer(pResponse->isSucceed());
    if (isBindRequest(strTag)) LayerPhoneBind::onBindAnswer();
    if (!pResponse->isSucceed()) {
        HttpHelper::logFailedResponse(pResponse);
        // The player asked for a code or a binding: tell them it did not get through.
        if (isCodeRequest(strTag) || isBindRequest(strTag)) AddConfigTextHint(kTextNoService);
        return;
    }
    // The response data is a byte vector with no promised terminator, so the string is built from
    // its range and not from a pointer.
    const std::vector<char>& vecData = *pResponse->getResponseData();
    const std::string strBody(vecData.begin(), vecData.end());
    // The body may carry the phone number or a code: only its size goes to the log.
    LOG_MSG("UserAttrMgr::recvHttpBind [%s] completed, %zu bytes", strTag.c_str(), strBody.size());

    if (strTag == kTagBindStatus) {
        // The status is not kept here: if the setup screen was closed in the meantime, the number
        // is dropped and has to be asked for again.
        auto* pLayerSetup = SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
        if (pLayerSetup) pLayerSetup->setBindStatus(readBindStatus(strBody));
        return;
    }

    AddHint(Utf8CutBytes(strBody, kMaxHintBytes), nullptr, false);
    // The search covers the whole body, not the shortened hint, so a marker beyond byte 255 still
    // counts. Without it the dialogs stay open, and the player can read the hint and try again.
    if (strBody.find(kReplyOK) == std::string::npos) return;
    engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
    if (!pScene) return;
    // Both dialogs are cleared whichever request succeeded; a name that is not present is skipped,
    // and several children of the same name all go.
    removeChildrenNamed(pScene, "LayerPhoneBind");
    removeChildrenNamed(pScene, "LayerLoginFindPassword");
}
