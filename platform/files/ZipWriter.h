#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Writes a zip archive: deflated members, each optionally encrypted with the traditional zip
// scheme. The archive is built under a temporary name and appears at its path only when
// close() succeeds; a writer dropped before that leaves nothing behind. Member names are
// written as given (tests build hostile archives with it).
class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool open(const std::string& path);
    // An empty password stores the member unencrypted.
    bool addFile(const std::string& name, const void* data, size_t size, const std::string& password = "");
    bool addFile(const std::string& name, const std::string& data, const std::string& password = "") {
        return addFile(name, data.data(), data.size(), password);
    }
    // A folder entry ("name/").
    bool addFolder(const std::string& name);
    bool close();

private:
    void* m_zip = nullptr;
    std::string m_path, m_temp;
};

}  // namespace engine
