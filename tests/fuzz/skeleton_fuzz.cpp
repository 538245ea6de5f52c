// The skeleton and atlas readers on arbitrary bytes. The input holds three parts split at the
// first two NUL bytes: the atlas text, the skeleton text and the bytes of the picture the atlas
// may name ("picture.png", beside it). The skeleton is read with the atlas when one was made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "base/Log.h"
#include "skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    const std::string strInput(reinterpret_cast<const char*>(pData), nSize);
    const size_t nFirst = strInput.find('\0');
    const size_t nSecond = nFirst == std::string::npos ? std::string::npos : strInput.find('\0', nFirst + 1);
    const std::string strAtlas = strInput.substr(0, nFirst);
    const std::string strSkeleton =
        nFirst == std::string::npos ? std::string() : strInput.substr(nFirst + 1, nSecond - nFirst - 1);
    const std::string strPicture = nSecond == std::string::npos ? std::string() : strInput.substr(nSecond + 1);
    const std::string& strDir = fuzz_support::scratchDir();
    if (!fuzz_support::writeFile(strDir + "picture.png", strPicture.data(), strPicture.size())) return 0;

    std::unique_ptr<engine::SkeletonAtlas> pAtlas(engine::SkeletonAtlas::createFromText(strAtlas, strDir));
    size_t nTouched = 0;
    if (pAtlas) {
        for (const engine::SkeletonAtlas::Region& r : pAtlas->getRegions()) {
            if (r.rect.origin.x < 0 || r.rect.size.width <= 0 || pAtlas->findRegion(r.name) == nullptr)
                __builtin_trap();
        }
    }
    engine::SkeletonJson json(pAtlas.get());
    json.setScale(1.5f);
    std::unique_ptr<engine::SkeletonData> pSkeleton(json.readSkeletonData(strSkeleton));
    if (!pSkeleton) return 0;
    const int nBones = static_cast<int>(pSkeleton->getBones().size());
    for (int i = 0; i < nBones; ++i)
        if (pSkeleton->getBones()[i].parent >= i) __builtin_trap();  // a parent comes before its bone
    for (const engine::SlotData& slot : pSkeleton->getSlots())
        if (slot.bone < 0 || slot.bone >= nBones) __builtin_trap();
    for (const engine::AnimationData& anim : pSkeleton->getAnimations()) {
        nTouched += pSkeleton->findAnimation(anim.name) != nullptr;
        for (const engine::EventData& e : anim.events) nTouched += e.name.size();
    }
    return nTouched == SIZE_MAX ? 1 : 0;
}
