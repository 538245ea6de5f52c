#pragma once
// What the settings and feedback tests do on a screen: tap a named node, read
// a text, a picture or whether a node shows, and type into an edit box or a text field.
#include <gtest/gtest.h>

#include <string>

#include "Classes/SceneMain/ScreenLook.h"
#include "Global/UIHelper.h"
#include "support/Harness.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

namespace setup_screens {

// The reading and tapping of any screen test, under this namespace's names.
using screen_look::pictureOf;
using screen_look::shown;
using screen_look::textOf;
// Taps the named node under pRoot (a failure when there is none); the fixture steps a frame.
inline void tapNamed(engine::Node* pRoot, const std::string& strName) { screen_look::tapIn(pRoot, strName); }
// Into an edit box (the phone and code boxes).
inline void type(engine::Node* pRoot, const std::string& strBox, const std::string& strText) {
    auto* pBox = dynamic_cast<engine::ui::EditBox*>(UIHelper::seekNodeByName(pRoot, strBox));
    ASSERT_NE(pBox, nullptr) << strBox;
    pBox->setText(strText);
}
// Into a text field (the question and the answer).
inline void typeInto(engine::Node* pRoot, const std::string& strField, const std::string& strText) {
    auto* p = dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(pRoot, strField));
    ASSERT_NE(p, nullptr) << strField;
    p->setString(strText);
}

}  // namespace setup_screens
