/*
 * Ties the text field of a compose dialog to its label of remaining characters and to the word
 * filter. BindComposeField() installs a listener that recomputes the label on edits, and
 * PassComposeFilter() is the gate to call before sending.
 */
#include "Common/ComposeField.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/WordFilterMgr.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
constexpr int kTextFiltered = 76;
}  // namespace

bool ShowComposeCharsLeft(ui::TextField* pField, Node* pRoot, const std::string& strCountName) {
    CHECKF(pField && pRoot);
    // Both lengths become signed 64-bit values first, so a text longer than the maximum gives a
    // negative number instead of wrapping round.
    return UIHelper::setDataText(pRoot, strCountName,
                                 static_cast<int64_t>(pField->getMaxLength()) -
                                     static_cast<int64_t>(pField->getStringLength()));
}

bool BindComposeField(ui::TextField* pField, Node* pRoot, const std::string& strCountName) {
    CHECKF(pField && pRoot);
    CHECKF(UIHelper::seekNodeByName(pRoot, strCountName));
    pField->attachWithIME();
    // The listener holds plain pointers, so `pRoot` has to live as long as the field can raise
    // events.
    pField->addEventListener([pField, pRoot, strCountName](Ref*, ui::TextField::EventType eType) {
        if (eType == ui::TextField::EventType::INSERT_TEXT || eType == ui::TextField::EventType::DELETE_BACKWARD)
            ShowComposeCharsLeft(pField, pRoot, strCountName);
    });
    return ShowComposeCharsLeft(pField, pRoot, strCountName);
}

bool PassComposeFilter(ui::TextField* pField, Node* pRoot, const std::string& strCountName) {
    CHECKF(pField);
    const std::string strText = pField->getString();
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strText);
    if (strSafe == strText) return true;
    AddHint(ReadConfigText(kTextFiltered), nullptr, false);
    pField->setString(strSafe);
    // The listener covers typed edits; a text replaced by code is counted here directly.
    ShowComposeCharsLeft(pField, pRoot, strCountName);
    return false;
}
