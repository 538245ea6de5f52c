/*
 * Wraps the HTTP client's length query in a blocking and a callback form, both passing the result
 * through one check, and reads text or errors out of replies.
 */
#include "Global/HttpHelper.h"

#include "Global/Check.h"
#include "net/HttpClient.h"

namespace {
// A length of 0 is valid; any negative one is logged and becomes -1.
int64_t checkedLength(int64_t nLength) {
    if (nLength >= 0) return nLength;
    LOG_MSG("curl_easy_getinfo failed!");
    return -1;
}
}  // namespace

int64_t HttpHelper::getHttpFileLength(const std::string& strUrl) {
    return checkedLength(engine::HttpClient::getHttpFileLength(strUrl, kConnectTimeoutMs, kTimeoutMs));
}

void HttpHelper::queryHttpFileLength(const std::string& strUrl, std::function<void(int64_t)> fnDone) {
    engine::HttpClient::getInstance()->queryHttpFileLength(
        strUrl, [fnDone](int64_t nLength) {
            const int64_t nChecked = checkedLength(nLength);
            if (fnDone) fnDone(nChecked);
        },
        kConnectTimeoutMs, kTimeoutMs);
}

std::string HttpHelper::responseText(engine::HttpResponse* pResponse) {
    const std::vector<char>* pData = pResponse ? pResponse->getResponseData() : nullptr;
    // Built from the data's range, so zero bytes inside the body do not cut the text short.
    return pData ? std::string(pData->begin(), pData->end()) : std::string();
}

void HttpHelper::logFailedResponse(engine::HttpResponse* pResponse) {
    LOG_MSG("response failed");
    LOG_MSG("error buffer: %s", pResponse ? pResponse->getErrorBuffer() : "");
}
