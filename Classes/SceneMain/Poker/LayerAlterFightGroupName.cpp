/*
 * Lets the player type a new fight-group name and passes it on once it is acceptable. init()
 * replaces a placeholder picture in the layout with a real edit box, and clickOk() finds that box
 * again by its node name. The typed name goes through the empty test, CheckName() and the word
 * filter in that order; a failure shows a hint and leaves the pop-up open. Nothing is sent from
 * here: the name goes to the open LayerPokerFightGroup.
 */
#include "SceneMain/Poker/LayerAlterFightGroupName.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/WordFilterMgr.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"

using namespace engine;

namespace {
// Used for both a name CheckName() rejects and one the word filter alters.
constexpr int kTextBadName = 76;
constexpr int kTextEmptyName = 176;
constexpr int kTextPlaceholder = 193;
constexpr int kNameRule = 7;
constexpr int kFontSize = 40;
const Color3B kFontColor(253, 232, 176);

// Null for a null root, a missing node or a node of another type, so callers have to test the
// result.
ui::EditBox* findNameField(Node* pRoot) {
    return pRoot ? dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(pRoot, "editBoxName")) : nullptr;
}
}  // namespace

LayerAlterFightGroupName* LayerAlterFightGroupName::create() { return CreateAutoreleased<LayerAlterFightGroupName>(); }

bool LayerAlterFightGroupName::init() {
    CHECKF(initPopupLayout("LayerAlterFightGroupName", TOUCH_LAYER_POP_MODE_SCALE));
    auto* pImageViewNameEditBox =
        dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewNameEditBox"));
    CHECKF(pImageViewNameEditBox && pImageViewNameEditBox->getParent());
    const std::string& editSpriteText = pImageViewNameEditBox->getRenderFile();
    // The edit box is drawn with the picture's own texture, so a picture without one cannot be
    // replaced.
    CHECKF(!editSpriteText.empty());
    ui::EditBox* pEditBox = ui::EditBox::create(pImageViewNameEditBox->getContentSize(), editSpriteText,
                                                pImageViewNameEditBox->getRenderFileType());
    CHECKF(pEditBox);
    // findNameField() searches for exactly this name; change both together.
    pEditBox->setName("editBoxName");
    pEditBox->setFontSize(kFontSize);
    pEditBox->setFontColor(kFontColor);
    pEditBox->setMaxLength(kMaxNameChars);
    pEditBox->setPlaceHolder(ReadConfigText(kTextPlaceholder));
    pEditBox->setPlaceholderFontSize(kFontSize);
    pEditBox->setPlaceholderFontColor(kFontColor);
    pEditBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    pEditBox->setPosition(pImageViewNameEditBox->getPosition());
    pEditBox->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
    pEditBox->setInputFlag(ui::EditBox::InputFlag::SENSITIVE);
    pEditBox->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
    pEditBox->setDelegate(this);
    // Added to the picture's parent because the position copied above is in that parent's
    // coordinates.
    pImageViewNameEditBox->getParent()->addChild(pEditBox);
    // The edit box now draws the same background, so the original is hidden.
    pImageViewNameEditBox->setVisible(false);

    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); },
                                              true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOk", [this](Ref*) { clickOk(); }, true,
                                              PRESS_EFFECT_SHRINK));
    return true;
}

void LayerAlterFightGroupName::clickOk() {
    ui::EditBox* pEditBox = findNameField(m_pCsbWidget);
    CHECK(pEditBox);
    const std::string strName = pEditBox->getText();
    if (strName.empty()) {
        AddConfigTextHint(kTextEmptyName);
        return;
    }
    if (!CheckName(strName, kNameRule)) {
        AddConfigTextHint(kTextBadName);
        return;
    }
    // The name passes only if the filter returns it unchanged. Otherwise the filtered text is put
    // in the field and the player has to press OK again, so an altered name is never submitted
    // unseen.
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strName);
    if (strSafe != strName) {
        AddConfigTextHint(kTextBadName);
        pEditBox->setText(strSafe);
        return;
    }
    SceneMain* sceneMain = SceneMain::getRegistered();
    // Without a registered main scene the function stops here and the pop-up stays open.
    CHECK(sceneMain);
    if (auto* pEditor = SceneMain::findOpenLayer<LayerPokerFightGroup>("LayerPokerFightGroup"))
        pEditor->setFightGroupName(strName);
    // Kept last: leaving the parent may destroy this layer, so no member may be used afterwards.
    removeFromParent();
}
