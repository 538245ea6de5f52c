#pragma once
#include <cstdint>

#include "scene/Node.h"

// The page of an activity with nothing to claim here (node "NodeActivityNote", layout
// "NodeActivityNote.csb"): the description and the dates (none for a permanent one), with a panel
// for four types: the event lottery's card pool (1008), a stopped marker (1008, 1014, 1023), the
// time left of the free growth transfer (1022) and the strengthening discount with its daily
// hours (1023). The marker and the countdown follow the managers within a second.
class NodeActivityNote : public engine::Node {
public:
    ~NodeActivityNote() override;
    // Null when the page cannot be built (logged).
    static NodeActivityNote* createWithActivityId(uint32_t idActivity);
    void update(float dt) override;
    virtual bool initWithActivityId(uint32_t idActivity);
    bool setActivityTime();

    // The UTC second of the last per-second refresh, shared by all note pages.
    static unsigned s_unLastRefresh;

protected:
    NodeActivityNote() = default;
    template <class T>
    friend T* createActivityPage(uint32_t idActivity);

private:
    bool loadLotteryPool();
    bool updateDistractFree();
    void updateStopped();

    uint32_t m_idActivity = 0;
    int m_nType = 0;
};
