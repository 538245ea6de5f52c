#include "Global/EffectHelper.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Global/Check.h"
#include "Global/RandHelper.h"
#include "Global/StackBlur.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "base/Clock.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture2D.h"

using namespace engine;

namespace {
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
// The blurred snapshot works on a copy this many times smaller on each axis.
constexpr int kBlurShrink = 4;
constexpr int kBlurRadius = 4;
constexpr uint8_t kDarkAlpha = 192;

// Pictures made at run time are named uniquely, so none stands for another.
std::string uniqueTextureName(const char* pszKind) {
    static unsigned s_uNext = 0;
    char sz[64];
    snprintf(sz, sizeof(sz), "%s#%u", pszKind, ++s_uNext);
    return sz;
}

// A random pause below 0.5 s, drawn now.
float randomPause() { return static_cast<float>(RandGet(50, false)) / 100.0f; }

OrbitCamera* turnZ(float degrees) { return OrbitCamera::create(0.5f, 1, 0, 0, degrees, 0, 0); }

int elapsedMs(int64_t& i64Mark) {
    const int64_t i64Now = Clock::get()->monotonicMs();
    const int nMs = static_cast<int>(i64Now - i64Mark);
    i64Mark = i64Now;
    return nMs;
}
}  // namespace

// --- repeating actions --------------------------------------------------------------------------

RepeatForever* createFrameLight(float t) {
    return RepeatForever::create(Sequence::create(FadeTo::create(t * 0.666f, 0), FadeTo::create(t * 0.333f, 255)));
}

RepeatForever* createSelectedAction() {
    return RepeatForever::create(
        Sequence::create(RotateTo::create(0.08f, 8), RotateTo::create(0.16f, -8), RotateTo::create(0.08f, 0)));
}

RepeatForever* createClickTipAction() {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.15f, 1.25f), ScaleTo::create(0.15f, 1.0f),
                                                  ScaleTo::create(0.2f, 1.5f), ScaleTo::create(0.2f, 1.0f),
                                                  DelayTime::create(0.25f)));
}

Speed* createTurnActionPart1() {
    OrbitCamera* pLeft = turnZ(-8);
    OrbitCamera* pRight = turnZ(8);
    CHECKF(pLeft && pRight);
    return Speed::create(RepeatForever::create(Sequence::create(DelayTime::create(randomPause()), pLeft,
                                                                pLeft->reverse(), pRight, pRight->reverse())),
                         2.0f);
}

Speed* createTurnActionPart2() {
    return Speed::create(
        RepeatForever::create(Sequence::create(DelayTime::create(randomPause()), RotateTo::create(0.5f, 4),
                                               DelayTime::create(0.3f), RotateTo::create(1.0f, -8),
                                               DelayTime::create(0.3f), RotateTo::create(0.5f, 4),
                                               DelayTime::create(0.3f))),
        2.0f);
}

// --- backdrop -----------------------------------------------------------------------------------

void AddBlurScreen(Layer* layer, bool bDark) {
    CHECK(layer);
    // The dark backdrop needs nothing of the drawn frame: it is there in the frame that asks for
    // it, so that a pop-up is never drawn without it.
    if (bDark) {
        OnAddBlurScreen(layer, true);
        return;
    }
    // The snapshot needs the finished frame: its own once-only callback under a key of its own: two requests never share one.
    static unsigned s_uRequest = 0;
    char szKey[48];
    snprintf(szKey, sizeof(szKey), "AddBlurScreen#%u", ++s_uRequest);
    layer->scheduleOnce([layer, bDark](float) { OnAddBlurScreen(layer, bDark); }, 0, szKey);
}

void OnAddBlurScreen(Layer* layer, bool bDark) {
    CHECK(layer);
    if (bDark) {
        layer->addChild(LayerColor::create(Color4B(0, 0, 0, kDarkAlpha)), -1);
        return;
    }

    int64_t i64Mark = Clock::get()->monotonicMs();
    // The last finished frame, top row first (so it needs no flip).
    int nWidth = 0, nHeight = 0;
    std::vector<uint8_t> vecFrame;
    if (Renderer* pRenderer = Director::getInstance()->getRenderer())
        vecFrame = pRenderer->readPixels(&nWidth, &nHeight);
    const int nReadMs = elapsedMs(i64Mark);

    const int nSmallWidth = nWidth / kBlurShrink;
    const int nSmallHeight = nHeight / kBlurShrink;
    const bool bFrameOk = nWidth > 0 && nHeight > 0 &&
                          vecFrame.size() >= static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
    const Size size(bFrameOk ? static_cast<float>(nSmallWidth) : 0, bFrameOk ? static_cast<float>(nSmallHeight) : 0);
    CHECK(size.width > 10);

    std::vector<uint8_t> vecSmall(static_cast<size_t>(nSmallWidth) * static_cast<size_t>(nSmallHeight) * 4);
    ImageRegion src{vecFrame.data(), nWidth * 4, nWidth, nHeight};
    ImageRegion dst{vecSmall.data(), nSmallWidth * 4, nSmallWidth, nSmallHeight};
    CHECK(ImageZoom(dst, src));
    const int nZoomMs = elapsedMs(i64Mark);
    stackblur(vecSmall.data(), nSmallWidth, nSmallHeight, kBlurRadius);
    const int nBlurMs = elapsedMs(i64Mark);

    Texture2D* pTexture =
        TextureCache::getInstance()->addImageWithPixels(uniqueTextureName("BlurScreen"), nSmallWidth, nSmallHeight,
                                                        std::move(vecSmall));
    CHECK(pTexture);
    Sprite* pSprite = Sprite::createWithTexture(pTexture);
    CHECK(pSprite);
    const int nTextureMs = elapsedMs(i64Mark);
    pSprite->setAnchorPoint(Vec2::ZERO);
    pSprite->setPosition(Vec2::ZERO);
    pSprite->setScale(kDesignWidth / size.width, kDesignHeight / size.height);
    layer->addChild(pSprite, -1);
    const int nAddMs = elapsedMs(i64Mark);
    LOG_MSG("BlurTimeCost: %d/%d/%d/%d/%d", nReadMs, nZoomMs, nBlurMs, nTextureMs, nAddMs);
}

// --- after-image --------------------------------------------------------------------------------

Sprite* addGhost(Node* node, float duration) {
    CHECKF(node);
    Node* pParent = node->getParent();
    CHECKF(pParent);
    const Size size = node->getBoundingBox().size;
    const Vec2 pos = node->getPosition();

    // Draw the node alone into a picture of its size, centred, then put it back.
    const int nWidth = static_cast<int>(size.width);
    const int nHeight = static_cast<int>(size.height);
    Renderer* pRenderer = Director::getInstance()->getRenderer();
    std::vector<uint8_t> vecPixels;
    if (pRenderer && nWidth > 0 && nHeight > 0) {
        node->setPosition(Vec2(size.width / 2, size.height / 2));
        pRenderer->beginTarget(nWidth, nHeight, Color4B(0, 0, 0, 0));
        node->visit(pRenderer, AffineTransform::IDENTITY);
        vecPixels = pRenderer->endTarget();
        node->setPosition(pos);
    }

    // A back end that draws nothing gives no pixels: the after-image is then a named, empty picture.
    const std::string strName = uniqueTextureName("Ghost");
    Texture2D* pTexture = vecPixels.size() == static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4 && nWidth > 0
                              ? TextureCache::getInstance()->addImageWithPixels(strName, nWidth, nHeight, std::move(vecPixels))
                              : Texture2D::create(strName, size);
    CHECKF(pTexture);
    Sprite* pGhost = Sprite::createWithTexture(pTexture);
    CHECKF(pGhost);
    pGhost->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    pGhost->setPosition(pos);
    // Off-screen pictures come back top row first, as the frame does: no flip is needed.
    pParent->addChild(pGhost, node->getLocalZOrder() - 1);
    pGhost->runAction(Sequence::create(FadeOut::create(duration), RemoveSelf::create()));
    return pGhost;
}
