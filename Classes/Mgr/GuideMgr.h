#pragma once

// The tutorial guides.
class GuideMgr {
public:
    static GuideMgr* getInstance();
    static void destroyInstance();
    void addGuide(unsigned int idGuide);
    // After a dungeon fight's awards were shown: offers that dungeon's guide.
    void winInstance(unsigned int idInstance);

private:
    GuideMgr() = default;
};
