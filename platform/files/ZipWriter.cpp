/*
 * Builds an archive through minizip in a temporary file beside the target and renames it into
 * place at the end. The order is open, then addFile and addFolder as often as wanted, then close;
 * m_zip is non-null just while an archive is in progress, and the calls check it. Members without
 * a password are deflated by minizip, while the others are deflated and enciphered here and handed
 * over as raw bytes.
 */
#include "files/ZipWriter.h"

#include <minizip/zip.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "base/Log.h"
#include "files/ZipCrypto.h"

namespace engine {
namespace {

// Fixed member date, so that the same input packs to the same listing.
zip_fileinfo memberInfo() {
    zip_fileinfo info;
    memset(&info, 0, sizeof(info));
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    return info;
}

bool deflateRaw(const void* data, size_t size, std::vector<uint8_t>& out) {
    z_stream z;
    memset(&z, 0, sizeof(z));
    // Negative window bits give bare deflate data, without zlib's own header and trailer, as zip
    // members hold it.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The bound leaves room for the whole result, so one Z_FINISH call must reach Z_STREAM_END.
    out.resize(deflateBound(&z, uLong(size)));
    z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

// The member's encryption header and its deflated data, enciphered: what goes into the
// archive as the member's raw data.
bool encryptedMember(const void* data, size_t size, uLong crc, const std::string& password, std::vector<uint8_t>& out) {
    std::vector<uint8_t> packed;
    if (!deflateRaw(data, size, packed)) return false;
    static std::mt19937 random{std::random_device{}()};
    out.resize(ZipCrypto::kHeaderSize);
    for (size_t i = 0; i < ZipCrypto::kHeaderSize - 2; ++i) out[i] = uint8_t(random());
    // The last header bytes let a reader check the password.
    out[10] = uint8_t(crc >> 16);
    // A CRC of 0x12345678 puts 0x34 in byte 10 and 0x12 in this one.
    out[11] = uint8_t(crc >> 24);
    out.insert(out.end(), packed.begin(), packed.end());
    // Header and data pass through one cipher object, because the keys left by the header decide
    // how the data is enciphered.
    ZipCrypto(password).encrypt(out.data(), out.size());
    return true;
}

}  // namespace

// An archive still open here was never finished: closing it frees the handle, and its temporary
// file is then deleted.
ZipWriter::~ZipWriter() {
    if (m_zip) {
        zipClose(static_cast<zipFile>(m_zip), nullptr);
        unlink(m_temp.c_str());
    }
}

bool ZipWriter::open(const std::string& path) {
    if (m_zip || path.empty()) {
        ENGINE_CHECK_LOG("CHECKF", !m_zip && !path.empty());
        return false;
    }
    m_path = path;
    // Staying in the target's directory keeps the later rename within one file system, and the
    // process id keeps two processes off the same temporary file.
    m_temp = path + ".tmp-" + std::to_string(getpid());
    m_zip = zipOpen64(m_temp.c_str(), APPEND_STATUS_CREATE);
    if (!m_zip) {
        ENGINE_CHECK_LOG("CHECKF", zipOpen64(m_temp.c_str(), APPEND_STATUS_CREATE));
        return false;
    }
    return true;
}

bool ZipWriter::addFile(const std::string& name, const void* data, size_t size, const std::string& password) {
    // Null data is accepted for an empty member. The size limit keeps the casts to zlib's and
    // minizip's 32-bit lengths from truncating.
    if (!m_zip || name.empty() || (size > 0 && !data) || size > 0x7fffffffu) {
        ENGINE_CHECK_LOG("CHECKF", m_zip && !name.empty() && (size == 0 || data));
        return false;
    }
    zipFile zf = static_cast<zipFile>(m_zip);
    zip_fileinfo info = memberInfo();
    uLong crc = crc32(0L, static_cast<const Bytef*>(data), uInt(size));
    bool ok;
    if (password.empty()) {
        ok = zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        if (ok) ok = zipWriteInFileInZip(zf, data, unsigned(size)) == ZIP_OK;
        if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
    } else {
        // Raw member with the "encrypted" flag; the enciphering is ours.
        std::vector<uint8_t> raw;
        // Encryption runs first, so that its failure opens no member.
        ok = encryptedMember(data, size, crc, password, raw) &&
             zipOpenNewFileInZip4_64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     nullptr, 0, 0, 1, 0) == ZIP_OK;
        if (ok) ok = zipWriteInFileInZip(zf, raw.data(), unsigned(raw.size())) == ZIP_OK;
        // minizip saw only enciphered bytes, so it has to be told the plain size and CRC.
        if (zipCloseFileInZipRaw64(zf, size, crc) != ZIP_OK) ok = false;
    }
    if (!ok) ENGINE_CHECK_LOG("CHECKF", zipWriteInFileInZip(zf, data, size) == ZIP_OK);
    return ok;
}

bool ZipWriter::addFolder(const std::string& name) {
    if (!m_zip || name.empty() || name.back() != '/') {
        ENGINE_CHECK_LOG("CHECKF", m_zip && !name.empty() && name.back() == '/');
        return false;
    }
    zipFile zf = static_cast<zipFile>(m_zip);
    zip_fileinfo info = memberInfo();
    bool ok = zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) == ZIP_OK;
    if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
    return ok;
}

bool ZipWriter::close() {
    if (!m_zip) {
        ENGINE_CHECK_LOG("CHECKF", m_zip);
        return false;
    }
    int rc = zipClose(static_cast<zipFile>(m_zip), nullptr);
    // zipClose has freed the handle even if it reported an error; clearing it keeps the destructor
    // from closing twice.
    m_zip = nullptr;
    if (rc != ZIP_OK || rename(m_temp.c_str(), m_path.c_str()) != 0) {
        ENGINE_CHECK_LOG("CHECKF", rc == ZIP_OK && rename(m_temp.c_str(), m_path.c_str()) == 0);
        unlink(m_temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
