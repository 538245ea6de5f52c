/*
 * Shows a skill announcement over the battle: a banner picture, the skill's name and enlarged
 * copies of the figures that take part. The factory builds the whole layer in one go, and from
 * then on it is driven by actions that run side by side on the layer, the mask, the name and each
 * figure. The skill's table row picks the banner, and the banner also fixes the effect model that
 * is stored for use 0.3 s later. About 1.1 s after the layer starts running it fires the caller's
 * callback and then removes itself, so the caller has only to add it to a running scene.
 */
#include "SceneBattle/LayerBattleShowMagic.h"

#include <cstdio>
#include <new>
#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextPrinter.h"
#include "Global/UIHelper.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kMagicName = 1;
constexpr int kMagicIcon = 35;
// Spine types from this value up count as monsters when the mask's timing is chosen.
constexpr unsigned kMonsterSpineFrom = 200000;
constexpr float kDefenderRaise = 600.0f;

struct MAGIC_BANNER {
    int nIcon;
    const char* pszPicture;
    unsigned unEffect;
};
const MAGIC_BANNER kBanners[] = {{101, "res/Common/Magic101.png", 111},
                                 {102, "res/Common/Magic102.png", 112},
                                 {103, "res/Common/Magic103.png", 113},
                                 {104, "res/Common/Magic104.png", 114},
                                 {105, "res/Common/Magic300.png", 115}};
// Used for an icon that no row above lists. It shares its picture with icon 105 but has an effect
// of its own, 310 instead of 115.
const MAGIC_BANNER kOtherBanner = {0, "res/Common/Magic300.png", 310};

const MAGIC_BANNER& bannerOf(int nIcon) {
    for (const MAGIC_BANNER& banner : kBanners)
        if (banner.nIcon == nIcon) return banner;
    return kOtherBanner;
}
}  // namespace

// Returns null when the setup fails, and the callback has not run then, so a caller that waits for
// it must carry on by itself. On success the layer is autoreleased and has to be added to a parent
// or retained before the pool is drained.
LayerBattleShowMagic* LayerBattleShowMagic::createWithInfo(E_PLAY_FACTION eFaction, unsigned idMagicType,
                                                           const std::vector<PLAY_MAGIC_INFO>& vecInfo,
                                                           CallFunc* pCallback) {
    LayerBattleShowMagic* pLayer = new (std::nothrow) LayerBattleShowMagic();
    if (!pLayer) return nullptr;
    if (!pLayer->initWithInfo(eFaction, idMagicType, vecInfo, pCallback)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool LayerBattleShowMagic::initWithInfo(E_PLAY_FACTION eFaction, unsigned idMagicType,
                                        const std::vector<PLAY_MAGIC_INFO>& vecInfo, CallFunc* pCallback) {
    CHECKF(Layer::init());
    CHECKF(idMagicType && pCallback);
    setCascadeOpacityEnabled(true);
    setName("LayerBattleShowMagic");
    Node* pCsbWidget = CSLoader::createNode("LayerBattleShowMagic.csb");
    CHECKF(pCsbWidget);
    addChild(pCsbWidget);
    ActionTimeline* pTimeline = CSLoader::createTimeline("LayerBattleShowMagic.csb");
    CHECKF(pTimeline);
    pCsbWidget->runAction(pTimeline);
    pTimeline->play("animation_play", false);

    Node* pLayoutSpineTemplate = UIHelper::seekNodeByName(pCsbWidget, "LayoutSpineTemplate");
    Node* pLayoutSpine = UIHelper::seekNodeByName(pCsbWidget, "LayoutSpine");
    Node* pLayoutMagicName = UIHelper::seekNodeByName(pCsbWidget, "LayoutMagicName");
    Node* pLayoutMask = UIHelper::seekNodeByName(pCsbWidget, "LayoutMask");
    CHECKF(pLayoutSpineTemplate && pLayoutSpine && pLayoutMagicName && pLayoutMask);
    auto* pTextMagicName = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayoutMagicName, "TextMagicName"));
    CHECKF(pTextMagicName);
    // Clears the layout's own text, which would otherwise show until the printer starts 0.1 s
    // later.
    pTextMagicName->setString("");

    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idMagicType);
    // Two lookups: the skill's row gives an icon number, and that number picks the banner. Icon
    // 103, for example, gives Magic103.png and effect 113.
    const MAGIC_BANNER& banner = bannerOf(static_cast<int>(pTable->GetDataSingle(CONST_TABLE_TYPE_magic_type, nKey, kMagicIcon)));
    auto* pMagicBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pCsbWidget, "ImageViewMagicBg"));
    if (pMagicBg) pMagicBg->loadTexture(banner.pszPicture);
    m_idEffectSpine = banner.unEffect;

    // A lone monster darkens the field at once; others after 0.3 s.
    if (vecInfo.size() == 1 && vecInfo[0].unSpineType >= kMonsterSpineFrom) {
        pLayoutMask->setOpacity(255);
    } else {
        pLayoutMask->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.2f)));
    }
    pTextMagicName->runAction(Sequence::create(
        DelayTime::create(0.1f), TextPrinter::create(25.0f, pTable->GetStrSingle(CONST_TABLE_TYPE_magic_type, nKey, kMagicName))));

    // Must come before the figures are placed, because their targets are read from the template's
    // children and so move up with it.
    if (eFaction == E_PLAY_FACTION_DEF) {
        pLayoutSpineTemplate->setPositionY(pLayoutSpineTemplate->getPositionY() + kDefenderRaise);
        pLayoutMagicName->setPositionY(pLayoutMagicName->getPositionY() + kDefenderRaise);
    }

    // Counting down adds figure 0 last, so it is drawn over the others, while the delay below
    // still lets it leave first. An empty list skips the loop.
    for (size_t n = vecInfo.size(); n-- > 0;) {
        const PLAY_MAGIC_INFO& info = vecInfo[n];
        SpineModel* pSpineModel = SpineModel::createWithSpineType(info.unSpineType);
        CHECKC(pSpineModel);
        pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        const float fHalf = pSpineModel->getContentSize().height / 2;
        // The start point is the figure's place on the field, raised by half the model's height: a
        // world y of 400 and a height of 200 give 500.
        pSpineModel->setPosition(pLayoutSpine->convertToNodeSpace(Vec2(info.posWorld.x, info.posWorld.y + fHalf)));
        pLayoutSpine->addChild(pSpineModel);
        char szName[32];
        snprintf(szName, sizeof(szName), "SpineModel%zu", n);
        Node* pLayoutEnd = pLayoutSpineTemplate->getChildByName(szName);
        CHECKC(pLayoutEnd);
        // The slot hangs under the template and the figure under another node, so the position
        // goes through world space.
        const Vec2 target = pLayoutSpine->convertToNodeSpace(pLayoutEnd->convertToWorldSpace(Vec2::ZERO));
        const float fScale = pSpineModel->getInitScale() * 2.5f;
        // Figure 2 leaves after 0.10 s, flies for 0.18 s, then grows 8% past its final size and
        // settles at about 0.53 s.
        pSpineModel->runAction(Sequence::create(DelayTime::create(0.05f * static_cast<float>(n)), MoveTo::create(0.18f, target),
                                                ScaleTo::create(0.2f, fScale * 1.08f), ScaleTo::create(0.05f, fScale)));
    }

    // The callback comes before the removal, so the layer is still in the scene while it runs.
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this, eFaction] { showEffect(eFaction); }),
                               DelayTime::create(0.8f), pCallback, RemoveSelf::create()));
    return true;
}

void LayerBattleShowMagic::showEffect(E_PLAY_FACTION eFaction) {
    if (m_idEffectSpine == 0) return;
    SpineModel* pSpineEffect = SpineModel::createWithSpineType(m_idEffectSpine);
    CHECK(pSpineEffect);
    pSpineEffect->setName("SpineEffect");
    pSpineEffect->setPosition(eFaction == E_PLAY_FACTION_DEF ? Vec2(540, 1344) : Vec2(540, 614.4f));
    pSpineEffect->doAnimation(SPINE_ANIMATION_IDLE, false, nullptr);
    addChild(pSpineEffect);
}
