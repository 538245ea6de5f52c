#pragma once
// The chapter map: one cell per dungeon chapter with its number and name, a star per mode,
// whether it is open, may be opened or is locked by the best score, and the explored chapter.
// A tap shows a chapter on the dungeon view or offers to open it.
#include <cstdint>
#include <map>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/Widget.h"

enum WIDGET_INSTANCE_MAP_TYPE {
    WIDGET_INSTANCE_MAP_TYPE_OPEN = 0,   // the opening instance is in the server's list
    WIDGET_INSTANCE_MAP_TYPE_READY = 1,  // the score is reached, the chapter not yet opened
    WIDGET_INSTANCE_MAP_TYPE_LOCK = 2,   // the best score is below the open score
};

class WidgetInstanceMapInfo : public engine::ui::Widget {
public:
    static WidgetInstanceMapInfo* create(engine::Node* pCsbNode, int nChapter);
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, int nChapter);

    virtual WIDGET_INSTANCE_MAP_TYPE getMapType() const { return m_eMapType; }
    virtual int getChapter() const { return m_nChapter; }
    virtual int64_t getOpenScore() const { return m_i64OpenScore; }
    virtual bool getSearching() const { return m_bSearching; }
    virtual uint32_t getOpenInstanceID() const { return m_idOpenInstance; }

    WIDGET_INSTANCE_MAP_TYPE checkMapType() const;
    bool checkState();
    bool viewOpenScore(bool bView);
    bool updateModeThrough(int nMode);
    bool setSearching(bool bSearching);
    void clickMap(engine::Ref* pSender);

private:
    WidgetInstanceMapInfo() = default;

    int m_nChapter = 0;
    uint32_t m_idOpenInstance = 0;
    int64_t m_i64OpenScore = 0;
    WIDGET_INSTANCE_MAP_TYPE m_eMapType = WIDGET_INSTANCE_MAP_TYPE_LOCK;
    bool m_bSearching = false;
};

class LayerInstanceMap : public LayerTouchPriorityBase {
public:
    static LayerInstanceMap* create();
    ~LayerInstanceMap() override;
    bool init() override;

    void viewOpenScore();
    bool setSearching(int nChapter, bool bSearching);
    bool checkMap();
    WidgetInstanceMapInfo* getCell(int nChapter) const;

    static constexpr int kShownLockedScores = 3;

private:
    LayerInstanceMap() = default;

    engine::Node* m_pCsbMapInfo = nullptr;
    std::map<int, WidgetInstanceMapInfo*> m_mapCell;
    int m_nSerachingChapter = 0;
};
