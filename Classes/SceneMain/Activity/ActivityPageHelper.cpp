/*
 * Gives the activity pages their shared pieces: a layout attached under a known node name, a date
 * range cut from packed minutes, and a stamp test that limits a refresh to once a second.
 */
#include "SceneMain/Activity/ActivityPageHelper.h"

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/TimeHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

namespace {
constexpr int kTextDateRange = 186;
}  // namespace

// Dividing drops the digits below the wanted pair and the remainder drops those above: 1112131415
// gives 1112 and then month 12; for the day it gives 111213 and then 13.
int packedMonth(int64_t i64Packed) { return static_cast<int>(i64Packed / 1000000 % 100); }
int packedDay(int64_t i64Packed) { return static_cast<int>(i64Packed / 10000 % 100); }

std::string activityDateRangeText(uint32_t idActivity) {
    const int64_t i64Open = ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_ACTIVITE_TIME);
    const int64_t i64Close = ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_CLOSE_TIME);
    const std::string strFormat = ReadConfigText(kTextDateRange);
    const std::string strText = FormatTableText(strFormat, packedMonth(i64Open), packedDay(i64Open),
                                                packedMonth(i64Close), packedDay(i64Close));
    // A text that took none of the dates is no date range.
    IF_NOT(strText != strFormat) return std::string();
    return strText;
}

bool isOncePerSecond(unsigned& unStamp) {
    const unsigned unNow = TimeGet(1);
    if (unNow == unStamp) return false;
    unStamp = unNow;
    return true;
}

bool loadPageLayout(engine::Node* pPage, const std::string& strName) {
    CHECKF(pPage);
    // The name is also how LayerActivityView finds the dialog page again when an award is granted.
    pPage->setName(strName);
    engine::Node* pCsb = engine::CSLoader::createNode(strName + ".csb");
    CHECKF(pCsb);
    pPage->addChild(pCsb);
    return true;
}
