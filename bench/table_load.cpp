// Loading the 41 data tables from the packaged archives, beside inflating and reading the same
// members without parsing them, in one run. The last line gives the ratio of the two.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ConstTable/ConstTable.h"
#include "ConstTable/ConstTableMgr.h"
#include "base/Log.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"

namespace {

// A fresh writable path holding the packaged archives under their installed names.
bool installArchives(std::string& strWritable) {
    char tmpl[] = "/tmp/corvelline-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    strWritable = std::string(tmpl) + "/";
    engine::FileUtils* pFiles = engine::FileUtils::getInstance();
    if (!pFiles->setWritablePath(strWritable)) return false;
    if (!engine::DeploySettings::getInstance()->load(pFiles->fullPathForFilename("deploy.json"))) return false;
    for (const char* pszName : {CONST_TABLE_ARCHIVE_CONFIG, CONST_TABLE_ARCHIVE_SERVER}) {
        std::vector<unsigned char> vecData;
        std::string strPath = pFiles->fullPathForFilename(std::string("zip_") + pszName);
        if (strPath.empty() || !pFiles->getData(strPath, vecData)) return false;
        if (!pFiles->writeDataToFile(vecData, strWritable + pszName)) return false;
    }
    return true;
}

// The whole registry load: read, split, key and store every table (with its log lines).
void BM_LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        ConstTableMgr::destroyInstance();
        bool bOk = ConstTableMgr::getInstance()->Init();
        benchmark::DoNotOptimize(bOk);
    }
    std::vector<int64_t> vecKey;
    if (!ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_vip, vecKey) || vecKey.empty())
        state.SkipWithError("the tables did not load");
    ConstTableMgr::destroyInstance();
}

// The same members inflated and read whole, nothing parsed.
void BM_InflateMembers(benchmark::State& state) {
    engine::FileUtils* pFiles = engine::FileUtils::getInstance();
    size_t nBytes = 0;
    std::vector<unsigned char> vecData;
    for (auto _ : state) {
        nBytes = 0;
        for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
            CONST_TABLE_TYPE eType = static_cast<CONST_TABLE_TYPE>(i);
            if (pFiles->getFileDataFromZip(ConstTable::GetArchivePath(eType), CONST_TABLE_INFOS[i].szFileName,
                                           ConstTable::GetArchivePassword(eType), vecData))
                nBytes += vecData.size();
        }
        benchmark::DoNotOptimize(nBytes);
    }
    state.counters["bytes"] = static_cast<double>(nBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
}

BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InflateMembers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    std::string strWritable;
    if (!installArchives(strWritable)) {
        fprintf(stderr, "bench_table_load: cannot install the packaged archives\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto load = reporter.m_mapTime.find("BM_LoadAllTables");
    auto inflate = reporter.m_mapTime.find("BM_InflateMembers");
    if (load != reporter.m_mapTime.end() && inflate != reporter.m_mapTime.end() && inflate->second > 0)
        printf("full load / inflate and read: %.2f (target at most 3)\n", load->second / inflate->second);
    std::error_code ec;
    std::filesystem::remove_all(strWritable, ec);
    return 0;
}
