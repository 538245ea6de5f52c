/*
 * Builds the group-change notice in one pass: the two groups are compared and stored, the pop-up
 * layout is loaded, then its icon, name and title widgets are filled from the new group; a failed
 * step ends the set-up with false, which is handed to finishCreate.
 */
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"

using namespace engine;

LayerLadderUpdateGroup* LayerLadderUpdateGroup::createWithLadderInfo(int nOldGroup, int nNewGroup) {
    auto* pLayer = new LayerLadderUpdateGroup();
    return finishCreate(pLayer, pLayer->initWithLadderInfo(nOldGroup, nNewGroup));
}

bool LayerLadderUpdateGroup::initWithLadderInfo(int nOldGroup, int nNewGroup) {
    CHECKF(nOldGroup != nNewGroup);
    m_nOldGroup = nOldGroup;
    m_nNewGroup = nNewGroup;
    CHECKF(initPopupLayout("LayerLadderUpdateGroup", TOUCH_LAYER_POP_MODE_SCALE));
    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(pRoot, "ImageViewOk", [this](Ref*) { removeFromParent(); }, false,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewTexturePlist(pRoot, "ImageViewLadderGroup", getLadderIconFileName(nNewGroup)));
    CHECKF(UIHelper::setImageViewTexturePlist(pRoot, "ImageViewLadderGroupName", getLadderTextFileName(nNewGroup)));
    // A larger group number counts as higher: from 3 to 4 shows the Up pair, from 4 to 3 the Down
    // pair. Equal groups were refused above, so !bUp means strictly lower.
    const bool bUp = nNewGroup > nOldGroup;
    CHECKF(UIHelper::setVisable(pRoot, "ImageViewTitleUp", bUp));
    CHECKF(UIHelper::setVisable(pRoot, "TextUpDetail", bUp));
    CHECKF(UIHelper::setVisable(pRoot, "ImageViewTitleDown", !bUp));
    CHECKF(UIHelper::setVisable(pRoot, "TextDownDetail", !bUp));
    return true;
}
