#pragma once
// A game world for the guides and the feature locks: the sample tables with the guide tables
// of the test, masks and dungeons set by hand, screens that record what they are told, and a
// loopback listener that reads what the client sends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/CreateHelper.h"
#include "Global/Rc4.h"
#include "Global/UIHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/LayerGuide.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerSJView.h"
#include "config/DeploySettings.h"
#include "store/UserDefault.h"

namespace testing_support {

// One frame the client sent, deciphered.
struct SentFrame {
    uint16_t usType = 0;
    std::vector<uint8_t> body;

    template <class T>
    T at(size_t nOffset) const {
        T value{};
        if (nOffset + sizeof(T) <= body.size()) memcpy(&value, body.data() + nOffset, sizeof(T));
        return value;
    }
    // A small action's action and parameters.
    int action() const { return at<int16_t>(0); }
    std::vector<int> params() const {
        std::vector<int> vecParam;
        const int32_t nCount = at<int32_t>(12);
        for (int32_t i = 0; i < nCount && 16 + 4 * static_cast<size_t>(i) + 4 <= body.size(); ++i)
            vecParam.push_back(at<int32_t>(16 + 4 * static_cast<size_t>(i)));
        return vecParam;
    }
};

// Takes one link on 127.0.0.1 and reads the client's frames off it.
class FrameSink {
public:
    ~FrameSink() {
        if (m_nLink >= 0) close(m_nLink);
        if (m_nListen >= 0) close(m_nListen);
    }
    bool listen() {
        m_nListen = socket(AF_INET, SOCK_STREAM, 0);
        if (m_nListen < 0) return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLen = sizeof(addr);
        if (bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_nListen, 1) != 0 ||
            getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0)
            return false;
        m_usPort = ntohs(addr.sin_port);
        return true;
    }
    unsigned short port() const { return m_usPort; }
    bool accept() {
        if (!waitReadable(m_nListen)) return false;
        m_nLink = ::accept(m_nListen, nullptr, nullptr);
        return m_nLink >= 0;
    }
    // The next frame; false when none comes within a few seconds or it is malformed.
    bool next(SentFrame& frame) {
        uint8_t head[2];
        if (!readExact(head, 2)) return false;
        const size_t nTotal = static_cast<size_t>(head[0] | (head[1] << 8));
        if (nTotal < 12) return false;
        std::vector<uint8_t> rest(nTotal - 2);
        if (!readExact(rest.data(), rest.size())) return false;
        if (!rc4::RC4(rest.data(), rest.size(), engine::DeploySettings::getInstance()->getRc4SendKey())) return false;
        frame.usType = static_cast<uint16_t>(rest[0] | (rest[1] << 8));
        frame.body.assign(rest.begin() + 2, rest.end() - 8);
        return true;
    }

private:
    static bool waitReadable(int nFd) {
        pollfd pfd{nFd, POLLIN, 0};
        return poll(&pfd, 1, 5000) == 1;
    }
    bool readExact(uint8_t* pBuf, size_t nLen) {
        while (nLen > 0) {
            if (!waitReadable(m_nLink)) return false;
            const ssize_t n = recv(m_nLink, pBuf, nLen, 0);
            if (n <= 0) return false;
            pBuf += n;
            nLen -= static_cast<size_t>(n);
        }
        return true;
    }

    int m_nListen = -1;
    int m_nLink = -1;
    unsigned short m_usPort = 0;
};

// The main bar, recording what the feature locks tell it.
class RecordingLayerMain : public LayerMain {
public:
    void guideOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen) override { vecCall.emplace_back(eType, bOpen); }
    std::vector<std::pair<int, bool>> vecCall;
};

// The message wall, counting its barrage switch refreshes.
class RecordingSJView : public LayerSJView {
public:
    void updateBarrageOnOff() override { ++nUpdate; }
    int nUpdate = 0;
};

class GuideWorld : public PlayerStateWorld {
protected:
    void SetUp() override {
        // The saved settings start empty (the store keeps the path it first read).
        engine::UserDefault::destroyInstance();
        PlayerStateWorld::SetUp();
    }
    void TearDown() override {
        PlayerStateWorld::TearDown();
        engine::UserDefault::destroyInstance();
    }

    // Replaces whole tables (file name -> csv text) and appends rows to others.
    void installTables(const std::map<std::string, std::string>& mapReplace,
                       const std::map<std::string, std::string>& mapAppend = {}) {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        for (const auto& kv : mapReplace) mapMember[kv.first] = kv.second;
        for (const auto& kv : mapAppend) {
            std::string& strCsv = mapMember[kv.first];
            if (!strCsv.empty() && strCsv.back() != '\n') strCsv += '\n';
            strCsv += kv.second;
        }
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }

    static void setMask(int nType, uint32_t unKey, int64_t i64Data) {
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = nType;
        stMask.unKey = unKey;
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = i64Data;
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static void addInstance(uint32_t idInstance, bool bPassed) {
        ST_INSTANCE_LIST_INFO stInfo{};
        stInfo.idInstance = idInstance;
        stInfo.sPass = bPassed ? 1 : 0;
        InstanceMgr::getInstance()->addInstanceInfo(stInfo);
    }

    // The ids of the guide layers on the main scene (at most one is expected).
    static std::vector<unsigned> shownGuides() {
        std::vector<unsigned> vecId;
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        if (!pScene) return vecId;
        collectGuides(pScene, vecId);
        return vecId;
    }

    // Connects the game link to the listener.
    void connectSink() {
        ASSERT_TRUE(m_sink.listen());
        NetworkServe* pNet = NetworkServe::getInstance();
        ASSERT_TRUE(pNet->connect("127.0.0.1", m_sink.port()));
        ASSERT_TRUE(m_sink.accept());
        for (int i = 0; i < 5000 && pNet->getStatus() == NETWORK_STATUS_CONNECTING; ++i) {
            pNet->onTimer();
            usleep(1000);
        }
        ASSERT_EQ(pNet->getStatus(), NETWORK_STATUS_CONNECT);
    }
    // What the client sent since the last call: a marker frame is sent after it, and every frame
    // before the marker is answered.
    std::vector<SentFrame> takeSent() {
        CMsgGameSmallAction marker;
        EXPECT_TRUE(marker.createSmallAction(kMarkerAction));
        EXPECT_TRUE(NetworkServe::getInstance()->sendMsg(marker));
        std::vector<SentFrame> vecFrame;
        SentFrame frame;
        while (m_sink.next(frame)) {
            if (frame.usType == 5003 && frame.action() == kMarkerAction) return vecFrame;
            vecFrame.push_back(frame);
        }
        ADD_FAILURE() << "the marker frame never came";
        return vecFrame;
    }

private:
    static constexpr int kMarkerAction = 999;

    static void collectGuides(engine::Node* pNode, std::vector<unsigned>& vecId) {
        for (engine::Node* pChild : pNode->getChildren()) {
            if (auto* pGuide = dynamic_cast<LayerGuide*>(pChild)) vecId.push_back(pGuide->getGuideId());
            collectGuides(pChild, vecId);
        }
    }

    FrameSink m_sink;
};

}  // namespace testing_support
