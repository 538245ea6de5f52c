/*
 * Fills the long-notice pop-up from the text in the save data. init builds the layout, lets
 * loadNotify split the text into title and body and stretch the row to fit, then attaches the
 * scroll listener and clears the notice mark.
 */
#include "SceneMain/Setup/LayerNotify.h"

#include <algorithm>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GreenTipsMgr.h"
#include "SaveData/SaveData.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

LayerNotify* LayerNotify::create() { return CreateAutoreleased<LayerNotify>(); }

bool LayerNotify::init() {
    CHECKF(initPopupLayout("LayerNotify", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(loadNotify());
    auto* pListView = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewNotify"));
    CHECKF(pListView);
    // Called through ScrollView so that its own addEventListener, which takes scroll events, is
    // the one chosen.
    static_cast<ui::ScrollView*>(pListView)->addEventListener(
        [this](Ref* pSender, ui::ScrollView::EventType eType) { callbackScrollView(pSender, eType); });
    // Reached only when the notice was loaded, so a failed set-up leaves the mark on.
    GreenTipsMgr::getInstance()->setNotifyTips(false);
    return true;
}

// Meant to run once on a fresh layout: the title position and row height are raised from their
// current values.
bool LayerNotify::loadNotify() {
    CHECKF(m_pCsbWidget);
    auto* pListView = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewNotify"));
    CHECKF(pListView);
    auto* pLayoutSentence = dynamic_cast<ui::Layout*>(UIHelper::seekNodeByName(pListView, "LayoutSentence"));
    CHECKF(pLayoutSentence);

    std::string strNotify = GetSaveStr(SAVE_DATA_notify_long);
    strNotify.erase(std::remove(strNotify.begin(), strNotify.end(), '\r'), strNotify.end());
    if (strNotify.empty()) return true;  // the layout's empty-state hint stays

    pListView->setVisible(true);
    // A notice of one line is a title with no body.
    const std::string::size_type lastPos = strNotify.find('\n');
    // Blank lines after the title are skipped. For "Sale\n\nToday" lastPos is 4 and nextpos 6,
    // giving "Sale" and "Today"; for "Sale\n" nextpos is npos and the body is empty.
    const std::string::size_type nextpos =
        std::string::npos == lastPos ? std::string::npos : strNotify.find_first_not_of('\n', lastPos);

    auto* pTextTitle = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayoutSentence, "TextTitle"));
    auto* pTextSentence = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayoutSentence, "TextSentence"));
    CHECKF(pTextTitle && pTextSentence);
    pTextTitle->setString(strNotify.substr(0, lastPos));

    // The body wraps at the sentence's own width; the row grows by its height and the title
    // moves up by as much, so it stays above the body.
    pTextSentence->setTextAreaSize(Size(pTextSentence->getContentSize().width, 0));
    pTextSentence->setString(std::string::npos == nextpos ? std::string() : strNotify.substr(nextpos));
    // Measured after the text is set, as the wrapped height depends on it. A body 120 high turns a
    // row of 60 into 180.
    const float fHeight = pTextSentence->getContentSize().height;
    pTextTitle->setPositionY(pTextTitle->getPositionY() + fHeight);
    const Size rowSize = pLayoutSentence->getContentSize();
    pLayoutSentence->setContentSize(Size(rowSize.width, rowSize.height + fHeight));

    if (Node* pTextHint = UIHelper::seekNodeByName(m_pCsbWidget, "TextHint")) pTextHint->setVisible(false);
    return true;
}

void LayerNotify::callbackScrollView(Ref*, ui::ScrollView::EventType) {}
