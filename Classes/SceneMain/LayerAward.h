#pragma once
// The rewards of an event (node "LayerAward", layout "LayerAward.csb"): one goods icon per reward
// and an OK button. Closing it after a won dungeon tells the guide manager.
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ItemMgr.h"

class LayerAward : public LayerTouchPriorityBase {
public:
    static LayerAward* createWithAwardInfo(const std::vector<ST_AWARD_INFO>& vecAward, int idInstance, int param);

    virtual bool initWithAwardInfo(const std::vector<ST_AWARD_INFO>& vecAward, int idInstance, int param);
    // The animated close, then the dungeon-win guide check.
    void removeFromParent() override;

    int getInstanceId() const { return m_idInstance; }
    int getParam() const { return m_nParam; }

protected:
    LayerAward() = default;

private:
    int m_idInstance = 0;
    int m_nParam = 0;
};
