/*
 * Builds a gift page once, then keeps its single button in step with the claim state held by
 * ActivitiesMgr. Setup loads the layout, finds the award key, fills the goods list and shows the
 * first face before per-frame updates begin. The state is worked out afresh by currentFace for
 * drawing, for taps and for each update, while m_eFace merely remembers what was last drawn. A
 * claim tap sends a request and changes nothing on the page; the finish face comes later, through
 * awardActivity or the next update.
 */
#include "SceneMain/Activity/NodeActivityFirstPay.h"

#include <new>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Network/Common/MsgGameActivities.h"
#include "SceneMain/Activity/ActivityPageHelper.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/Layout.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextTaken = 168;
const char* const kCaptionPay = "res/TextBtn/Pay.png";
const char* const kCaptionGet = "res/TextBtn/Get.png";
const char* const kCaptionFinish = "res/TextBtn/Finish.png";
}  // namespace

NodeActivityFirstPay* NodeActivityFirstPay::createWithActivityId(uint32_t idActivity) {
    return createActivityPage<NodeActivityFirstPay>(idActivity);
}

NodeActivityFirstPay::~NodeActivityFirstPay() = default;

bool NodeActivityFirstPay::initWithActivityId(uint32_t idActivity) {
    CHECKF(idActivity);
    // Other types are refused because currentFace and awardActivity query the manager with this
    // fixed type, not with the activity's own.
    CHECKF(ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_TYPE) == ACTIVITY_TYPE_Forever_First_Pay);
    CHECKF(Node::init());
    m_idActivity = idActivity;
    // Needed before the goods loop and currentFace, which both look the gift up by this key; zero
    // means there is no gift to show.
    m_idAwardKey = static_cast<uint32_t>(ActivitiesMgr::getInstance()->getFirstPayAwardKey());
    CHECKF(m_idAwardKey);
    CHECKF(loadPageLayout(this, "NodeActivityFirstPay"));
    CHECKF(
        UIHelper::setStringText(this, "TextDetail", ActivitiesMgr::GetActivityText(idActivity, ACTIVITY_DATA_COMMENT)));

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(this, "ListViewAward"));
    CHECKF(pList);
    ui::Widget* pTemplate = pList->getItem(0);
    CHECKF(dynamic_cast<ui::Layout*>(pTemplate) && pTemplate->getName() == "LayoutGood");
    // The sample row becomes the model while the list still holds it, and is then removed so that
    // the list shows just the clones.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);
    for (int i = 0; i < ACTIVITY_AWARD_DATA_PAIRS; ++i) {
        // Goods lie in the award row as type and count side by side: for i = 2 the type is at
        // FIRST_PAIR + 4 and the count at FIRST_PAIR + 5.
        const int nCol = ACTIVITY_AWARD_DATA_FIRST_PAIR + 2 * i;
        const int nType =
            static_cast<int>(ActivitiesMgr::GetAwardData(m_idAwardKey, static_cast<ACTIVITY_AWARD_DATA>(nCol)));
        const int64_t i64Count = ActivitiesMgr::GetAwardData(m_idAwardKey, static_cast<ACTIVITY_AWARD_DATA>(nCol + 1));
        // A pair lacking a type or a count is an unused slot. Later pairs are still read, so gaps
        // between them do no harm.
        if (nType == 0 || i64Count == 0) continue;
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        Node* pHolder = UIHelper::seekNodeByName(pRow, "LayoutGoodView");
        WidgetGoods* pGoods = WidgetGoods::create(nType, i64Count, false, true);
        CHECKC(pHolder && pGoods);
        pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
        pGoods->setPosition(Vec2(pHolder->getContentSize().width / 2, pHolder->getContentSize().height / 2));
        pHolder->addChild(pGoods);
        CHECKC(UIHelper::setStringText(pRow, "TextGoodName", WidgetGoods::getTypeName(nType)));
        CHECKC(UIHelper::setStringText(pRow, "TextGoodDetail", WidgetGoods::getTypeDetail(nType)));
        pList->pushBackCustomItem(pRow);
    }
    // Replaces the initial FACE_NONE, so the button matches the gift's state before the first
    // update.
    CHECKF(showFace(currentFace()));
    CHECKF(UIHelper::setImageViewButtonListen(
        this, "ImageViewAward", [this](Ref* pSender) { clickAward(pSender); }, true, PRESS_EFFECT_SHRINK));
    scheduleUpdate();
    return true;
}

// The claimed test comes first because progress can still be above zero after a claim: progress 1
// unclaimed gives Get, progress 1 claimed gives Finish, progress 0 unclaimed gives Pay.
NodeActivityFirstPay::FACE NodeActivityFirstPay::currentFace() const {
    const ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    if (pMgr->isAward(ACTIVITY_TYPE_Forever_First_Pay, m_idAwardKey)) return FACE_FINISH;
    if (pMgr->GetActivityProcess(ACTIVITY_TYPE_Forever_First_Pay, m_idAwardKey) > 0) return FACE_GET;
    return FACE_PAY;
}

bool NodeActivityFirstPay::showFace(FACE eFace) {
    const char* pszCaption = eFace == FACE_FINISH ? kCaptionFinish : eFace == FACE_GET ? kCaptionGet : kCaptionPay;
    CHECKF(UIHelper::setImageViewEnable(this, "ImageViewAward", eFace != FACE_FINISH));
    CHECKF(UIHelper::setImageViewTexturePlist(this, "ImageViewAward", "ImageViewText", pszCaption));
    CHECKF(UIHelper::setVisable(this, "ImageViewAward", "ImageViewMark", eFace != FACE_FINISH));
    // Stored last, after the widgets are set, because update compares against it to decide whether
    // to redraw.
    m_eFace = eFace;
    return true;
}

void NodeActivityFirstPay::clickAward(Ref* /*pSender*/) {
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    // Asks for the state now instead of using m_eFace, which may be older than the manager's data.
    switch (currentFace()) {
        case FACE_FINISH:
            AddConfigTextHint(kTextTaken);
            return;
        case FACE_GET: {
            // While a request is out the tap is dropped without a hint, and the package room is
            // not even checked.
            if (pMgr->getAwardHold().isHeld() || !pMgr->checkAwardPackageSize(m_idAwardKey)) return;
            CMsgGameActivities msg;
            CHECK(msg.CreateOperationMsg(MSG_ACTIVITY_ACTION_AWARD, static_cast<int>(m_idActivity),
                                         static_cast<int>(m_idAwardKey)));
            pMgr->getAwardHold().send(msg);
            return;
        }
        default: {
            if (!GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_pay_vas, true)) return;
            SceneMain* pScene = SceneMain::getRegistered();
            // The shop is created only when there is a scene to own it.
            LayerShopRmb* pShop = pScene ? LayerShopRmb::create() : nullptr;
            CHECK(pScene && pShop);
            pScene->addChild(pShop);
            return;
        }
    }
}

bool NodeActivityFirstPay::awardActivity(uint32_t idAward) {
    CHECKF(idAward == m_idAwardKey);
    // The manager must already have the award marked as claimed when this is called. Otherwise the
    // next update would work out Get again and undo the finish face.
    CHECKF(ActivitiesMgr::getInstance()->isAward(ACTIVITY_TYPE_Forever_First_Pay, m_idAwardKey));
    return showFace(FACE_FINISH);
}

void NodeActivityFirstPay::update(float /*dt*/) {
    const FACE eFace = currentFace();
    // Runs every frame, so the widgets are touched only when the face differs.
    if (eFace != m_eFace) showFace(eFace);
}
