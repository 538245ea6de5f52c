#pragma once
// The game's forms of the file utilities it relies on: one member of a password archive,
// unpacking an archive in the writable path, and texts without a byte-order mark.
// Safe from any thread (the start-up worker uses them on files the main thread leaves alone).
#include <cstddef>
#include <string>
#include <vector>

class FileHelper {
public:
    // The whole member `strMember` (exact, case-sensitive name) of the archive file, opened
    // with the password (traditional zip encryption; "" for none). False with `out` empty when
    // the archive, the member or the password is wrong.
    static bool getFileDataFromZip(const std::string& strZipPath, const std::string& strMember,
                                   const std::string& strPassword, std::vector<unsigned char>& out);
    // True when the archive holds the member (exact, case-sensitive name). Empty names: false.
    static bool isExistFileFromZip(const std::string& strZipPath, const std::string& strMember);
    // Unpacks the archive `strName` of the writable path into the writable path: folders for
    // entries ending in "/", files for the rest. False on the first failure, or when an entry
    // would leave the writable path.
    static bool decompress(const std::string& strName);
    // "" for null data; the text without a leading UTF-8 byte-order mark (EF BB BF) when it is
    // longer than 3 bytes; otherwise all `nLength` bytes.
    static std::string getRemoveBomStringData(const unsigned char* pData, size_t nLength);
};
