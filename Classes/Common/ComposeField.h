#pragma once
// The text field of a compose dialog (a strategy tip, a feedback question): it takes the
// keyboard at once and keeps a label of the characters left up to its own maximum length; a
// text the word filter would change is shown starred with its hint instead of being sent.
#include <string>

namespace engine {
class Node;
namespace ui {
class TextField;
}
}  // namespace engine

// Opens the keyboard on the field and shows the characters left in the text `strCountName` under
// `pRoot` now and after every insert or backward delete. False (logged) without the field or the
// label.
bool BindComposeField(engine::ui::TextField* pField, engine::Node* pRoot, const std::string& strCountName);
// The field's maximum length less its length, into the label; false without either.
bool ShowComposeCharsLeft(engine::ui::TextField* pField, engine::Node* pRoot, const std::string& strCountName);
// True when the word filter leaves the text as it is. Otherwise the field shows the starred text
// (with its count updated) and the filter's hint floats: false, and nothing is to be sent.
bool PassComposeFilter(engine::ui::TextField* pField, engine::Node* pRoot, const std::string& strCountName);
