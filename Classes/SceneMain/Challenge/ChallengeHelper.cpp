/*
 * Helpers the challenge screens use while building their layouts: filling an opponent row, binding
 * the return button, and turning a list's first item into the pattern for its rows.
 */
#include "SceneMain/Challenge/ChallengeHelper.h"

#include <cstring>
#include <string>

#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

bool fillChallengerRow(engine::Node* pRow, const CHALLENGER_INFO& info) {
    CHECKF(pRow);
    CHECKF(WidgetGoods::addPortrait(UIHelper::seekNodeByName(pRow, "LayoutLookface"), info.lookface));
    // The name array may be full without a terminator, so the length is bounded by the array's
    // size.
    CHECKF(UIHelper::setStringText(pRow, "TextUserName", std::string(info.szName, strnlen(info.szName, sizeof(info.szName)))));
    CHECKF(UIHelper::setStringText(pRow, "TextUserScore", MoneyMgr::getBigForamt(info.i64Score)));
    return true;
}

bool bindReturnToHub(engine::Node* pRoot) {
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewReturn",
        [](engine::Ref*) {
            // The scene is looked up at the tap, not at binding; without one the tap does nothing.
            if (SceneMain* pScene = Root::getInstance()->getSceneMain()) pScene->loadMainView("LayoutChallenge", true);
        },
        true, PRESS_EFFECT_SHRINK));
    return true;
}

engine::ui::ListView* takeItemModel(engine::Node* pRoot, const std::string& strList, const std::string& strItem) {
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pRoot, strList));
    engine::ui::Widget* pTemplate = pList ? pList->getItem(0) : nullptr;
    if (!pTemplate || pTemplate->getName() != strItem) {
        GAME_CHECK_LINE("CHECKF", "pTemplate && pTemplate->getName() == strItem");
        return nullptr;
    }
    // Handed over as the model while the list still holds the item; after the removal the pointer
    // must not be relied on.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);
    return pList;
}
