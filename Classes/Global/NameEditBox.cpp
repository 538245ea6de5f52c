/*
 * Builds a single-line edit box over an image view of a layout and hides the image view.
 * createNameEditBox() only supplies the name, placeholder and flag; createFieldEditBox() does the
 * work, taking size, picture and position from the image view. These are read once, so the image
 * view must already sit in its parent at its final place.
 */
#include "Global/NameEditBox.h"

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr int kTextNamePlaceholder = 114;
constexpr int kNameFontSize = 40;
const Color3B kNameFontColor(253, 232, 176);
}  // namespace

ui::EditBox* createNameEditBox(ui::ImageView* pImageView, ui::EditBoxDelegate* pDelegate) {
    return createFieldEditBox(pImageView, pDelegate, "editBoxName", kTextNamePlaceholder,
                              ui::EditBox::InputFlag::SENSITIVE);
}

ui::EditBox* createFieldEditBox(ui::ImageView* pImageView, ui::EditBoxDelegate* pDelegate, const std::string& strName,
                                int nPlaceholderText, ui::EditBox::InputFlag eFlag) {
    CHECKF(pImageView && pImageView->getParent());
    const std::string& editSpriteText = pImageView->getRenderFile();
    CHECKF(!editSpriteText.empty());
    ui::EditBox* pEditBox =
        ui::EditBox::create(pImageView->getContentSize(), editSpriteText, pImageView->getRenderFileType());
    CHECKF(pEditBox);
    pEditBox->setName(strName);
    pEditBox->setFontSize(kNameFontSize);
    pEditBox->setFontColor(kNameFontColor);
    pEditBox->setPlaceHolder(ReadConfigText(nPlaceholderText));
    pEditBox->setPlaceholderFontSize(kNameFontSize);
    pEditBox->setPlaceholderFontColor(kNameFontColor);
    pEditBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Both nodes share one parent, so the position carries over without conversion.
    pEditBox->setPosition(pImageView->getPosition());
    pEditBox->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
    pEditBox->setInputFlag(eFlag);
    pEditBox->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
    pEditBox->setDelegate(pDelegate);
    pImageView->getParent()->addChild(pEditBox);
    // Hidden last: a failed check above leaves the picture showing.
    pImageView->setVisible(false);
    return pEditBox;
}
