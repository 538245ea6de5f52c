#pragma once
// The player-name field of the role creation and rename screens.
#include <string>

#include "ui/EditBox.h"

namespace engine {
namespace ui {
class ImageView;
}
}  // namespace engine

// A one-line name field in place of the image view: its size, its place (anchored at its
// middle) and its picture as the background, font size 40 in (253, 232, 176), config text 114 as
// the placeholder, a return key labelled done, plain input, the given delegate. It is added to the
// image view's parent as "editBoxName" and the image view is hidden. Null (logged) without a
// picture or a parent.
engine::ui::EditBox* createNameEditBox(engine::ui::ImageView* pImageView, engine::ui::EditBoxDelegate* pDelegate);
// The same one-line field with its own node name, placeholder (a config text) and input flag.
engine::ui::EditBox* createFieldEditBox(engine::ui::ImageView* pImageView, engine::ui::EditBoxDelegate* pDelegate,
                                        const std::string& strName, int nPlaceholderText,
                                        engine::ui::EditBox::InputFlag eFlag);
