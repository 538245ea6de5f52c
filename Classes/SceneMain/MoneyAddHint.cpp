/*
 * Shows a short-lived amount over the running scene. MoneyAddHint() only queues the change at
 * Root; realMoneyAddHint() builds the layer, adds it to the scene, places it by the number of
 * hints already there and lets it fade and remove itself. The layer's init() picks the icon,
 * scales the amount and clones one bitmap-font label per digit from a template. The node name set
 * in init() is what the counting relies on.
 */
#include "SceneMain/MoneyAddHint.h"

#include <new>
#include <string>

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/RandHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/ItemMgr.h"
#include "Root.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kMoneyOre = 503;
// Amounts of type 503 are divided by this before they are drawn.
constexpr int64_t kOreUnits = 120;
constexpr float kShowSeconds = 0.6f;
constexpr float kFadeSeconds = 0.4f;
constexpr int kRandLeft = 50;
const char* const kLossFont = "res/font_atk.fnt";

// Picks the icon name by the kind of goods. Other kinds give an empty string, and init() then
// leaves the layout's own icon in place.
std::string iconOf(int nGoodsType) {
    const unsigned unType = static_cast<unsigned>(nGoodsType);
    switch (getUserThingType(unType)) {
        case E_USER_THING_TYPE_MAGIC: return getMagicIconFileName(unType);
        case E_USER_THING_TYPE_POKER: return getLookfaceFileName(unType);
        case E_USER_THING_TYPE_MONEY: return getMoneyIconFileName(unType);
        case E_USER_THING_TYPE_ITEM: return getItemIconFileName(unType);
        default: return std::string();
    }
}
}  // namespace

void MoneyAddHint(int nGoodsType, int64_t i64Amount) { Root::getInstance()->pushMoneyHint(nGoodsType, i64Amount); }

void realMoneyAddHint(int nGoodsType, int64_t i64Amount) {
    LayerMoneyAddHint* hint = LayerMoneyAddHint::create(nGoodsType, i64Amount);
    Scene* scene = Director::getInstance()->getRunningScene();
    CHECK(hint && scene);
    scene->addChild(hint);
    // The new hint is already a child, so it counts itself. A lone hint gets c = 1 and height 40,
    // the eleventh 440; the twelfth wraps to 0 and the thirteenth is back at 40, which keeps a
    // burst of hints from piling up on one spot.
    int c = 0;
    for (Node* pChild : scene->getChildren())
        if (pChild->getName() == "LayerMoneyAddHint") ++c;
    // The hint stays for 0.6 seconds, fades for 0.4 and then leaves the scene by itself, so no
    // caller has to remove it.
    hint->runAction(Sequence::create(DelayTime::create(kShowSeconds), FadeOut::create(kFadeSeconds),
                                     RemoveSelf::create(), nullptr));
    hint->setPosition(Vec2(-static_cast<float>(RandGet(kRandLeft, false)),
                           LayerMoneyAddHint::kRaiseStep * static_cast<float>(c % LayerMoneyAddHint::kRaiseSlots)));
    Audio::getInstance()->play(AUDIO_ID_MONEY, false);
}

LayerMoneyAddHint* LayerMoneyAddHint::create(int nGoodsType, int64_t i64Amount) {
    LayerMoneyAddHint* pLayer = new (std::nothrow) LayerMoneyAddHint();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->init(nGoodsType, i64Amount));
}

bool LayerMoneyAddHint::init(int nGoodsType, int64_t i64Amount) {
    CHECKF(Layer::init());
    setName("LayerMoneyAddHint");
    // Without this the fade would act on the layer alone and leave the icon and digits fully
    // visible.
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerMoneyAddHint.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    // The animation is optional: without a timeline the hint is still shown.
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerMoneyAddHint.csb")) {
        runAction(pTimeline);
        pTimeline->play("animation", false);
    }

    const std::string strIcon = iconOf(nGoodsType);
    if (!strIcon.empty()) {
        auto* pIcon = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewMoneyType"));
        CHECKF(pIcon);
        pIcon->loadTexture(strIcon, ui::TextureResType::PLIST);
    }
    // Integer division cuts toward zero: 250 shows as 2 and -250 as a loss of 2. It runs before
    // the sign test, so -100 becomes 0 and shows no minus sign.
    if (nGoodsType == kMoneyOre) i64Amount /= kOreUnits;

    Node* pLayoutHint = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutHint");
    auto* pTextBMFontNumber = dynamic_cast<ui::TextBMFont*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextBMFontMoneyNumber"));
    CHECKF(pLayoutHint && pTextBMFontNumber);

    // Digits of the magnitude, kept unsigned so that the lowest 64-bit value has one too.
    uint64_t u64Value = static_cast<uint64_t>(i64Amount);
    if (i64Amount < 0) {
        // Unsigned subtraction wraps to the magnitude: -5 is held as 2^64 - 5, and 0 minus that is
        // 5.
        u64Value = 0 - u64Value;
        UIHelper::setVisable(m_pCsbWidget, "TextBMFontMoneyFu", true);
        // Set on the template before the digits are cloned, since each clone takes its font file
        // from there.
        pTextBMFontNumber->setFntFile(kLossFont);
    } else {
        UIHelper::setVisable(m_pCsbWidget, "TextBMFontMoneyFu", false);
    }

    std::string strDigits;
    // Zero leaves the string empty, so the loop draws no digit and only the icon remains.
    if (u64Value != 0) strDigits = std::to_string(u64Value);
    const size_t n = strDigits.size();
    const Vec2 posTemplate = pTextBMFontNumber->getPosition();
    for (size_t k = 0; k < n; ++k) {
        // k counts from the last digit leftwards; i is the digit's place from the left.
        const size_t i = n - 1 - k;
        Node* pClone = ui::cloneNode(pTextBMFontNumber);
        auto* pNewNumber = dynamic_cast<ui::TextBMFont*>(pClone);
        CHECKC(pNewNumber);
        pNewNumber->setFntFile(pTextBMFontNumber->getFntFile());
        pNewNumber->setString(std::string(1, strDigits[i]));
        float y = posTemplate.y;
        // Digits at even places sit 2 higher, and the first one another 2: in a three-digit number
        // the offsets are 4, 0 and 2 from left to right.
        if (i % 2 == 0) y += 2;
        if (i == 0) y += 2;
        // The first digit lands on the template's place and the others follow to its right. For
        // 250 with the template at x 10, the 0 goes to 94, the 5 to 52 and the 2 to 10.
        const float x = posTemplate.x + static_cast<float>(n - 1) * kDigitStep - static_cast<float>(k) * kDigitStep;
        pNewNumber->setPosition(Vec2(x, y));
        pNewNumber->setVisible(true);
        // The order value falls from 100 at the last digit, so where neighbours overlap the right
        // one covers the left.
        pLayoutHint->addChild(pNewNumber, 100 - static_cast<int>(k));
    }
    // The template is only a pattern; it is hidden so that it does not show under the first digit.
    pTextBMFontNumber->setVisible(false);
    return true;
}
