#pragma once
// What a screen shows, read by widget name (a depth search under a root), and a tap on a named
// widget: for screen tests over any fixture.
#include <gtest/gtest.h>

#include <string>

#include "Global/UIHelper.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace screen_look {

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
inline void tapIn(engine::Node* pRoot, const std::string& strName) {
    engine::Node* p = UIHelper::seekNodeByName(pRoot, strName);
    ASSERT_NE(p, nullptr) << strName;
    testing_support::tap(p);
}

}  // namespace screen_look
