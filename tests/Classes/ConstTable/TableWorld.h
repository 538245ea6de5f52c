#pragma once
// A game world with a fresh writable path into which a test installs the packaged table
// archives or builds its own small ones.
#include <map>
#include <string>

#include "ConstTable/ConstTable.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "files/ZipWriter.h"
#include "support/GameWorld.h"

namespace testing_support {

class TableWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
        if (!pSettings->isLoaded()) {
            ASSERT_TRUE(pSettings->load(engine::FileUtils::getInstance()->fullPathForFilename("deploy.json")));
        }
    }

    static std::string configPassword() { return engine::DeploySettings::getInstance()->getConfigArchivePassword(); }
    static std::string serverPassword() { return engine::DeploySettings::getInstance()->getServerArchivePassword(); }

    // Copies a packaged archive ("zip_" + name) into the writable path under its installed name.
    void installPackaged(const std::string& strName) {
        engine::FileUtils* pFiles = engine::FileUtils::getInstance();
        std::string strPath = pFiles->fullPathForFilename("zip_" + strName);
        ASSERT_FALSE(strPath.empty()) << "no packaged zip_" << strName;
        std::vector<unsigned char> vecData;
        ASSERT_TRUE(pFiles->getData(strPath, vecData));
        ASSERT_TRUE(pFiles->writeDataToFile(vecData, writablePath() + strName));
    }
    void installSampleArchives() {
        installPackaged(CONST_TABLE_ARCHIVE_CONFIG);
        installPackaged(CONST_TABLE_ARCHIVE_SERVER);
    }

    // Writes an archive of the given members (name -> bytes) into the writable path.
    void writeArchive(const std::string& strName, const std::map<std::string, std::string>& mapMember,
                      const std::string& strPassword) {
        engine::ZipWriter zip;
        ASSERT_TRUE(zip.open(writablePath() + strName));
        for (const auto& kv : mapMember) ASSERT_TRUE(zip.addFile(kv.first, kv.second, strPassword));
        ASSERT_TRUE(zip.close());
    }

    // The packaged data-table archive's members, to be changed and written back by a test.
    std::map<std::string, std::string> packagedConfigMembers() {
        std::map<std::string, std::string> mapMember;
        engine::FileUtils* pFiles = engine::FileUtils::getInstance();
        std::string strPath = pFiles->fullPathForFilename("zip_" CONST_TABLE_ARCHIVE_CONFIG);
        for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
            if (i == CONST_TABLE_TYPE_server_list) continue;
            std::vector<unsigned char> vecData;
            const char* pszFile = CONST_TABLE_INFOS[i].szFileName;
            EXPECT_TRUE(pFiles->getFileDataFromZip(strPath, pszFile, configPassword(), vecData)) << pszFile;
            mapMember[pszFile] = std::string(vecData.begin(), vecData.end());
        }
        return mapMember;
    }
};

}  // namespace testing_support
