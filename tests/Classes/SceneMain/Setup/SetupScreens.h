#pragma once
// What the settings and feedback tests do on a screen: tap a named node, read
// a text, a picture or whether a node shows, and type into an edit box or a text field.
#include <gtest/gtest.h>

#include <string>

#include "Global/UIHelper.h"
#include "support/Harness.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

namespace setup_screens {

// Taps the named node under pRoot (a failure when there is none); the fixture steps a frame.
inline void tapNamed(engine::Node* pRoot, const std::string& strName) {
    engine::Node* p = UIHelper::seekNodeByName(pRoot, strName);
    ASSERT_NE(p, nullptr) << strName;
    testing_support::tap(p);
}
inline std::string textOf(engine::Node* pRoot, const std::string& strName) {
    auto* p = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
    return p ? p->getString() : "<none>";
}
inline std::string pictureOf(engine::Node* pRoot, const std::string& strName) {
    auto* p = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRoot, strName));
    return p ? p->getRenderFile() : "<none>";
}
inline bool shown(engine::Node* pRoot, const std::string& strName) {
    engine::Node* p = UIHelper::seekNodeByName(pRoot, strName);
    return p && p->isVisible();
}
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
