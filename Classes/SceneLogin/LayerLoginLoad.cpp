/*
 * Builds the loading layer from its layout, warms the Spine cache, puts a random hint on the
 * screen and starts the loading sound. After that the layer is passive: its owner moves the bar
 * through setPercent() and reads it back with getPercent(). Both find the bar by name in the
 * layout on each call, so the bar itself is the only store of the progress.
 */
#include "SceneLogin/LayerLoginLoad.h"

#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RandHelper.h"
#include "Global/UIHelper.h"
#include "Spine/SpineCache.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kMainHintText = 1;  // main_hint.csv `text`
}

LayerLoginLoad* LayerLoginLoad::create() { return CreateAutoreleased<LayerLoginLoad>(); }

bool LayerLoginLoad::init() {
    CHECKF(Layer::init());
    setName("LayerLoginLoad");
    m_pCsbWidget = CSLoader::createNode("LayerLoginLoad.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    SpineCache::getInstance()->proloadCache();
    // The cache work above counts as the first tenth, so the bar stands at 10 when init() ends.
    setPercent(10);

    auto* textHint = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextHint"));
    auto* imageviewHint = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewTextBg"));
    CHECKF(textHint && imageviewHint);

    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_main_hint, vecKey));
    // An empty hint table leaves the layout's text.
    if (!vecKey.empty()) {
        // The draw is used directly as an index, which is why an empty key list must not get here.
        const int nKey = static_cast<int>(vecKey[RandGet(static_cast<int>(vecKey.size()), false)]);
        // Taken before the text changes, as the growth is measured against it.
        const float fOldHeight = textHint->getContentSize().height;
        // Height 0 keeps the width and lets the text wrap to as many lines as it needs.
        textHint->setTextAreaSize(Size(textHint->getContentSize().width, 0));
        textHint->setString(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_main_hint, nKey, kMainHintText));
        const Size bgSize = imageviewHint->getContentSize();
        // The background grows by what the text gained: with 60 for the picture and a text going
        // from 24 to 72, it becomes 60 + 72 - 24 = 108.
        imageviewHint->setContentSize(Size(bgSize.width, bgSize.height + textHint->getContentSize().height - fOldHeight));
    }

    Audio::getInstance()->play(AUDIO_ID_LOGIN_LOADING, false);
    return true;
}

void LayerLoginLoad::setPercent(float fPercent) {
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(m_pCsbWidget, "LoginLoadingBar"));
    CHECK(pBar);
    // Kept to 0..100 before the cut (a NaN counts as 0).
    if (!(fPercent >= 0)) fPercent = 0;
    if (fPercent > 100) fPercent = 100;
    // The cut drops the fraction: 45.9 shows as 45.
    pBar->setPercent(static_cast<float>(static_cast<int>(fPercent)));
}

int LayerLoginLoad::getPercent() const {
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(m_pCsbWidget, "LoginLoadingBar"));
    return pBar ? static_cast<int>(pBar->getPercent()) : -1;
}
