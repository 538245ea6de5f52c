#pragma once
// The daily and world challenges and the world boss. This first form takes the calls the battle
// state makes after a won challenge fight.
#include <cstdint>

#include "base/Ref.h"

class ChallengeMgr : public engine::Ref {
public:
    static ChallengeMgr* getInstance();
    static void destroyInstance();

    ~ChallengeMgr() override;
    // A world challenge fight was won.
    virtual void winWorldFight();
    // A daily challenge fight against that opponent was won.
    virtual void winChallengeFight(uint32_t idDefender);

private:
    ChallengeMgr() = default;
};
