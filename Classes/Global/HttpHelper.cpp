#include "Global/HttpHelper.h"

#include "Global/Check.h"
#include "net/HttpClient.h"

int64_t HttpHelper::getHttpFileLength(const std::string& strUrl) {
    int64_t nLength = engine::HttpClient::getHttpFileLength(strUrl, kConnectTimeoutMs, kTimeoutMs);
    if (nLength < 0) {
        LOG_MSG("curl_easy_getinfo failed!");
        return -1;
    }
    return nLength;
}

std::string HttpHelper::responseText(engine::HttpResponse* pResponse) {
    const std::vector<char>* pData = pResponse ? pResponse->getResponseData() : nullptr;
    return pData ? std::string(pData->begin(), pData->end()) : std::string();
}

void HttpHelper::logFailedResponse(engine::HttpResponse* pResponse) {
    LOG_MSG("response failed");
    LOG_MSG("error buffer: %s", pResponse ? pResponse->getErrorBuffer() : "");
}
