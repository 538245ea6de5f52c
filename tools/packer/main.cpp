// Packs a folder into the zip archive the client installs, optionally encrypted with one of
// the archive passwords of the deployment settings.
//
//   table_packer --deploy <deploy.json> --password config|server|none --in <folder>
//                --out <archive.zip> [--prefix <member prefix>]
//
// Every regular file under the folder becomes one member named prefix + its path below the
// folder ('/'-separated), in sorted order. Hidden files (".gitkeep") are left out.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "files/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// Bad arguments exit with 2, while failures in the work itself exit with 1, so a calling script
// can tell them apart.
int usage() {
    fprintf(stderr,
            "usage: table_packer --deploy <deploy.json> --password config|server|none --in <folder> "
            "--out <archive.zip> [--prefix <member prefix>]\n");
    return 2;
}

// Tests each component below the input folder, so "a/.cache/b.txt" is left out as well as
// ".gitkeep". The path must be relative, or a dotted folder above the input would hide everything.
bool isHidden(const fs::path& relative) {
    for (const fs::path& part : relative) {
        if (!part.empty() && part.string()[0] == '.') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string deploy, which, in, out, prefix;
    // Arguments are taken in pairs; a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        std::string value = argv[i + 1];
        if (key == "--deploy") deploy = value;
        else if (key == "--password") which = value;
        else if (key == "--in") in = value;
        else if (key == "--out") out = value;
        else if (key == "--prefix") prefix = value;
        else return usage();
    }
    // The program name plus whole pairs makes argc odd. With argc 4, the loop reads arguments 1
    // and 2 and leaves 3 over, which is refused here. A missing --password is refused too: "none"
    // has to be spelled out.
    if (argc % 2 == 0 || deploy.empty() || in.empty() || out.empty() ||
        (which != "config" && which != "server" && which != "none"))
        return usage();

    // Loaded even for "none", so a readable deploy file is needed in every case.
    engine::DeploySettings settings;
    if (!settings.load(deploy)) {
        fprintf(stderr, "table_packer: %s\n", settings.getLastError().c_str());
        return 1;
    }
    std::string password = which == "config"   ? settings.getConfigArchivePassword()
                           : which == "server" ? settings.getServerArchivePassword()
                                               : "";

    std::error_code ec;
    if (!fs::is_directory(in, ec)) {
        fprintf(stderr, "table_packer: no folder %s\n", in.c_str());
        return 1;
    }
    std::vector<std::string> files;
    // An error while stepping through the tree ends the loop, and the check after it stops the run
    // before any output is created.
    for (fs::recursive_directory_iterator it(in, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path relative = fs::relative(it->path(), in, ec);
        if (!ec && it->is_regular_file(ec) && !isHidden(relative)) files.push_back(relative.generic_string());
    }
    if (ec) {
        fprintf(stderr, "table_packer: cannot list %s: %s\n", in.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory iteration has no specified order; sorting keeps the member order the same from run
    // to run.
    std::sort(files.begin(), files.end());

    // The result is not checked here: if the folder can't be used, opening the archive reports it.
    fs::create_directories(fs::path(out).parent_path(), ec);
    engine::ZipWriter zip;
    if (!zip.open(out)) {
        fprintf(stderr, "table_packer: cannot write %s\n", out.c_str());
        return 1;
    }
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    for (const std::string& name : files) {
        std::vector<unsigned char> data;
        std::string path = (fs::absolute(in) / name).string();
        // The prefix is joined without a separator: "data" and "a.txt" give "dataa.txt", so a
        // folder prefix needs its own trailing '/'.
        if (!fileUtils->getData(path, data) || !zip.addFile(prefix + name, data.data(), data.size(), password)) {
            fprintf(stderr, "table_packer: cannot pack %s\n", path.c_str());
            return 1;
        }
    }
    if (!zip.close()) {
        fprintf(stderr, "table_packer: cannot finish %s\n", out.c_str());
        return 1;
    }
    printf("table_packer: %s <- %zu file(s) of %s\n", out.c_str(), files.size(), in.c_str());
    return 0;
}
