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
