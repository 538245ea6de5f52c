// The layouts of the challenge, shop and smelting screens load whole.
#include <gtest/gtest.h>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

namespace {

class ModeLayoutsTest : public testing_support::PlayerStateWorld {};

TEST_F(ModeLayoutsTest, EveryLayoutLoads) {
    // Each layout is loaded by itself. EXPECT does not stop the loop, so one broken file leaves
    // the others still tried, and the trace names the file that failed. Only the root node is
    // checked, not what stands in it.
    for (const char* pszFile :
         {"LayerChallengeRule.csb", "LayerChallengeView.csb", "LayerChallengeList.csb", "LayerMonthCardDetail.csb",
          "LayerMonthCardTips.csb", "LayerBuyMore.csb", "LayerShopPvp.csb", "LayerSmeltView.csb",
          "LayerSmeltFinishNow.csb", "LayerSmeltDoubleOre.csb", "LayerSmeltReset.csb", "LayerSmeltResetConfirm.csb"}) {
        SCOPED_TRACE(pszFile);
        engine::Node* pNode = engine::CSLoader::createNode(pszFile);
        EXPECT_NE(pNode, nullptr);
    }
}

}  // namespace
