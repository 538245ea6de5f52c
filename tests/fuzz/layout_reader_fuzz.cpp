// The layout reader on arbitrary bytes, as a layout file found through the search paths: the
// tree and the timeline of the file are read, and whatever tree comes back is walked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "files/FileUtils.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

namespace {

size_t walk(engine::Node* pNode, int nDepth) {
    if (nDepth > 200) __builtin_trap();
    size_t n = pNode->getName().size() + 1;
    for (engine::Node* pChild : pNode->getChildren()) n += walk(pChild, nDepth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    engine::FileUtils* pFiles = engine::FileUtils::getInstance();
    pFiles->setWritablePath(fuzz_support::scratchDir() + "w/");
    // Only the scratch folder: a file may embed itself or another of the same folder.
    pFiles->setSearchPaths({fuzz_support::scratchDir()});
    pFiles->setPackagedRoots({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (!fuzz_support::writeFile(fuzz_support::scratchDir() + "fuzz.csb", pData, nSize)) return 0;
    size_t nTouched = 0;
    if (engine::Node* pNode = engine::LayoutReader::createNode("fuzz.csb")) nTouched += walk(pNode, 0);
    if (engine::ActionTimeline* pTimeline = engine::LayoutReader::createTimeline("fuzz.csb")) nTouched += pTimeline != nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    return nTouched == SIZE_MAX ? 1 : 0;
}
