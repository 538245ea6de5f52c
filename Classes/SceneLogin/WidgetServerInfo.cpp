/*
 * Builds the rows of the server list by copying a template's "Layout" panel into a fresh widget
 * and filling in its texts. A server row first checks its id against the server table and the
 * listing rule, then reads its texts from the table and picks its box by comparing with the server
 * id in LogicDataMgr. A separator row takes only a text. The template node is just copied from, so
 * one can serve many rows.
 */
#include "SceneLogin/WidgetServerInfo.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "SceneLogin/LayerLoginSelectServer.h"
#include "actions/Actions.h"

using namespace engine;

namespace {
constexpr int kServerShortName = 1;  // server_list.csv `short_name`
constexpr int kServerName = 2;       // server_list.csv `name`
constexpr int kServerExplain = 8;    // server_list.csv `explain`
constexpr LOGIC_DATA kLogicServerId = 0;
// Marks the press animation so that scaleTo can stop it without touching other actions on the
// node.
constexpr int kPressActionTag = 0x5e71;
constexpr float kPressSeconds = 0.05f;

// The template's "Layout" panel, the widget a list item is copied from.
ui::Widget* templateLayout(Node* pCsbNode) {
    // Gives null when there is no direct child of that name or it is not a widget; both init
    // methods check for that.
    return dynamic_cast<ui::Widget*>(pCsbNode->getChildByName("Layout"));
}

void scaleTo(Node* pNode, float fScale) {
    // A quick release can arrive while the shrink is still running; without this stop, both
    // actions would set the scale at once.
    pNode->stopActionByTag(kPressActionTag);
    Action* pAction = ScaleTo::create(kPressSeconds, fScale);
    pAction->setTag(kPressActionTag);
    pNode->runAction(pAction);
}
}  // namespace

// --- WidgetServerInfo ------------------------------------------------------------------------

WidgetServerInfo* WidgetServerInfo::create(Node* pCsbNode, unsigned idServer) {
    return CreateAutoreleased<WidgetServerInfo>(pCsbNode, idServer);
}

bool WidgetServerInfo::init(Node* pCsbNode, unsigned idServer) {
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    const int nId = static_cast<int>(idServer);
    // The row must exist before the texts below are read from it.
    CHECKF(pCsbNode && idServer && pTable->IsExistSingle(CONST_TABLE_TYPE_server_list, nId));
    ui::Widget* csbLayout = templateLayout(pCsbNode);
    CHECKF(csbLayout);
    // A plain return, not CHECKF, because an unlisted server is an ordinary case and not an error
    // to log.
    if (!IsServerListable(idServer)) return false;
    CHECKF(Widget::init());

    // The copy has to come before the texts, since the lookups below search this widget's own
    // children.
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);

    // A short name "S5" and a name "Dawn" give "S5-Dawn".
    const std::string strName = pTable->GetStrSingle(CONST_TABLE_TYPE_server_list, nId, kServerShortName) + "-" +
                                pTable->GetStrSingle(CONST_TABLE_TYPE_server_list, nId, kServerName);
    UIHelper::setStringText(this, "TextServerName", strName);
    UIHelper::setStringText(this, "TextServerDetail",
                            pTable->GetStrSingle(CONST_TABLE_TYPE_server_list, nId, kServerExplain));
    UIHelper::setVisable(this, "ImageViewNew", pTable->IsNewServer(idServer));

    // Decided once at creation; this class does not change the box when another server is chosen
    // later.
    const bool bChosen = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerId) == static_cast<int64_t>(idServer);
    CHECKF(UIHelper::setImageViewTexturePlist(this, "ImageBg", bChosen ? kBoxChoose : kBoxNormal));

    // Set last, so getServerID gives 0 until the row is complete.
    m_idServer = idServer;
    return true;
}

void WidgetServerInfo::onPressStateChangedToNormal() { scaleTo(this, 1.0f); }

void WidgetServerInfo::onPressStateChangedToPressed() { scaleTo(this, 0.9f); }

// --- WidgetServerSeparator -------------------------------------------------------------------

WidgetServerSeparator* WidgetServerSeparator::create(Node* pCsbNode, const std::string& strText) {
    return CreateAutoreleased<WidgetServerSeparator>(pCsbNode, strText);
}

// Any text is accepted, even an empty one; only an unusable template makes this fail.
bool WidgetServerSeparator::init(Node* pCsbNode, const std::string& strText) {
    CHECKF(pCsbNode);
    ui::Widget* csbLayout = templateLayout(pCsbNode);
    CHECKF(csbLayout);
    CHECKF(Widget::init());
    copyProperties(csbLayout);
    copyClonedWidgetChildren(csbLayout);
    UIHelper::setStringText(this, "Text", strText);
    return true;
}
