/*
 * Fills in the short server name of a list row and makes room for a long player name. The labels
 * are looked up before anything changes, so a row that lacks one is left as it was.
 */
#include "Common/ServerGroupLabel.h"

#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kServerShortName = 1;  // server_list.csv `short_name`
}  // namespace

bool ShowServerGroupLabel(Node* pRow, const ui::Text* pName, int nServerGroup) {
    CHECKF(pRow && pName);
    Node* pGroupName = UIHelper::seekNodeByName(pRow, "TextServerGroupName");
    CHECKF(pGroupName);
    Node* pGroup = UIHelper::seekNodeByName(pRow, "TextServerGroup");
    CHECKF(pGroup);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(UIHelper::setStringText(pRow, "TextServerGroupName",
                                   pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, nServerGroup)
                                       ? pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, nServerGroup,
                                                               kServerShortName)
                                       : std::string()));
    // A name at 100 with width 180 ends at 280; a label at 260 with width 60 then moves to 320.
    // The shift is one label width however far the name reaches, and nothing here moves the labels
    // back.
    if (pName->getPositionX() + pName->getContentSize().width > pGroup->getPositionX()) {
        const float fShift = pGroup->getContentSize().width;
        pGroup->setPositionX(pGroup->getPositionX() + fShift);
        pGroupName->setPositionX(pGroupName->getPositionX() + fShift);
    }
    return true;
}
