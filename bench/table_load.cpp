// Loading the 41 data tables from the packaged archives, beside the bare work of getting their
// bytes: each member's stored bytes, already in memory, deciphered and inflated, nothing else
// (no file, no archive directory, no parsing); and beside the honest floor, which also reads each
// archive from its file once and walks its directory. The last lines give the ratios.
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
#include "files/ZipCrypto.h"

#include <minizip/unzip.h>
#include <zlib.h>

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

// One member as it is stored: enciphered, deflated.
struct StoredMember {
    std::vector<uint8_t> raw;
    size_t size = 0;
    std::string password;
};

// The stored bytes of every table's member, read once with minizip outside the timing.
bool storedMembers(std::vector<StoredMember>& vecOut) {
    for (int i = CONST_TABLE_TYPE_BEGIN; i < CONST_TABLE_TYPE_END; ++i) {
        CONST_TABLE_TYPE eType = static_cast<CONST_TABLE_TYPE>(i);
        unzFile uf = unzOpen64(ConstTable::GetArchivePath(eType).c_str());
        if (!uf) return false;
        StoredMember m;
        unz_file_info64 info;
        int method = 0, level = 0;
        bool ok = unzLocateFile(uf, CONST_TABLE_INFOS[i].szFileName, 1) == UNZ_OK &&
                  unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
                  (info.flag & 1) && info.compression_method == Z_DEFLATED &&
                  unzOpenCurrentFile2(uf, &method, &level, 1) == UNZ_OK;
        if (ok) {
            m.raw.resize(static_cast<size_t>(info.compressed_size));
            ok = unzReadCurrentFile(uf, m.raw.data(), static_cast<unsigned>(m.raw.size())) == static_cast<int>(m.raw.size());
            unzCloseCurrentFile(uf);
        }
        unzClose(uf);
        if (!ok) return false;
        m.size = static_cast<size_t>(info.uncompressed_size);
        m.password = ConstTable::GetArchivePassword(eType);
        vecOut.push_back(std::move(m));
    }
    return true;
}

// Deciphers a member's stored bytes in place and inflates them into `out` (`size` bytes) with
// `z`, ready for a new stream; answers the bytes inflated.
size_t decipherInflate(std::vector<uint8_t>& raw, const std::string& password, size_t size, z_stream& z,
                       std::vector<uint8_t>& out) {
    engine::ZipCrypto(password).decrypt(raw.data(), raw.size());
    out.resize(size);
    z.next_in = raw.data() + engine::ZipCrypto::kHeaderSize;
    z.avail_in = static_cast<uInt>(raw.size() - engine::ZipCrypto::kHeaderSize);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    return z.total_out;
}

// The floor of a load as first measured: decipher and inflate the same members from memory.
void BM_DecryptInflateMembers(benchmark::State& state) {
    std::vector<StoredMember> vecMember;
    if (!storedMembers(vecMember)) return state.SkipWithError("the members could not be read");
    std::vector<uint8_t> vecRaw, vecOut;
    size_t nBytes = 0;
    for (auto _ : state) {
        nBytes = 0;
        for (const StoredMember& m : vecMember) {
            vecRaw = m.raw;
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            nBytes += decipherInflate(vecRaw, m.password, m.size, z, vecOut);
            inflateEnd(&z);
        }
        benchmark::DoNotOptimize(vecOut.data());
    }
    state.counters["bytes"] = static_cast<double>(nBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
}

uint32_t le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// The honest floor of a load: each archive read from its file once, its directory walked, and
// every member deciphered and inflated with one z_stream reused throughout; nothing parsed.
void BM_HonestFloor(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> vecArchive;  // path, password
    for (CONST_TABLE_TYPE eType : {CONST_TABLE_TYPE_config, CONST_TABLE_TYPE_server_list})
        vecArchive.emplace_back(ConstTable::GetArchivePath(eType), ConstTable::GetArchivePassword(eType));
    std::vector<uint8_t> vecFile, vecRaw, vecOut;
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    size_t nBytes = 0, nMembers = 0;
    bool bOk = true;
    for (auto _ : state) {
        nBytes = nMembers = 0;
        for (const auto& archive : vecArchive) {
            FILE* pFile = fopen(archive.first.c_str(), "rb");
            if (!pFile) return state.SkipWithError("no archive");
            fseek(pFile, 0, SEEK_END);
            vecFile.resize(static_cast<size_t>(ftell(pFile)));
            fseek(pFile, 0, SEEK_SET);
            bOk = fread(vecFile.data(), 1, vecFile.size(), pFile) == vecFile.size();
            fclose(pFile);
            // The end record, then the directory it points at.
            size_t nEnd = vecFile.size() >= 22 ? vecFile.size() - 22 : 0;
            while (nEnd > 0 && le32(&vecFile[nEnd]) != 0x06054b50u) --nEnd;
            if (!bOk || vecFile.size() < 22 || le32(&vecFile[nEnd]) != 0x06054b50u) return state.SkipWithError("no zip");
            const uint32_t nCount = le16(&vecFile[nEnd + 10]);
            size_t nAt = le32(&vecFile[nEnd + 16]);
            for (uint32_t i = 0; i < nCount && nAt + 46 <= vecFile.size(); ++i) {
                const uint8_t* h = &vecFile[nAt];
                if (le32(h) != 0x02014b50u) return state.SkipWithError("bad directory");
                const uint32_t nFlags = le16(h + 8), nMethod = le16(h + 10);
                const size_t nPacked = le32(h + 20), nSize = le32(h + 24);
                const size_t nLocal = le32(h + 42);
                nAt += 46 + le16(h + 28) + le16(h + 30) + le16(h + 32);
                if (nLocal + 30 > vecFile.size()) return state.SkipWithError("bad member");
                const size_t nData = nLocal + 30 + le16(&vecFile[nLocal + 26]) + le16(&vecFile[nLocal + 28]);
                if (nData + nPacked > vecFile.size() || nMethod != Z_DEFLATED || !(nFlags & 1) ||
                    nPacked < engine::ZipCrypto::kHeaderSize)
                    continue;
                vecRaw.assign(vecFile.begin() + static_cast<long>(nData), vecFile.begin() + static_cast<long>(nData + nPacked));
                inflateReset(&z);
                nBytes += decipherInflate(vecRaw, archive.second, nSize, z, vecOut);
                ++nMembers;
            }
        }
        benchmark::DoNotOptimize(vecOut.data());
    }
    inflateEnd(&z);
    state.counters["bytes"] = static_cast<double>(nBytes);
    state.counters["members"] = static_cast<double>(nMembers);
}

BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptInflateMembers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HonestFloor)->Unit(benchmark::kMicrosecond);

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
    auto inflate = reporter.m_mapTime.find("BM_DecryptInflateMembers");
    auto floor = reporter.m_mapTime.find("BM_HonestFloor");
    if (load != reporter.m_mapTime.end() && inflate != reporter.m_mapTime.end() && inflate->second > 0)
        printf("full load / decipher and inflate in memory: %.2f (target at most 3)\n", load->second / inflate->second);
    if (load != reporter.m_mapTime.end() && floor != reporter.m_mapTime.end() && floor->second > 0)
        printf("table load / honest floor (archives read once, directory walked, every member deciphered and "
               "inflated): %.2f (target at most 2)\n",
               load->second / floor->second);
    std::error_code ec;
    std::filesystem::remove_all(strWritable, ec);
    return 0;
}
