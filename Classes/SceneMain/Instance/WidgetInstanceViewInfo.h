#pragma once
// The chapter pass path of the dungeon view: the four passes of one chapter in one mode as
// markers on a path, which are opened, passed, locked, selected and being explored, the pulse on
// the pass to play next, and the start of an exploration when a pass is touched. It also finds
// out whether the first easy pass of the next chapter waits to be opened.
#include <cstdint>
#include <string>

#include "ui/Widget.h"

enum E_PASS_VIEW_TYPE {
    E_PASS_VIEW_TYPE_NONE = 0,
    E_PASS_VIEW_TYPE_SELECT = 1,
    E_PASS_VIEW_TYPE_LOCK = 2,
};

class WidgetInstanceViewInfo : public engine::ui::Widget {
public:
    static WidgetInstanceViewInfo* create(int nChapter, const std::string& strCsbName);
    using engine::ui::Widget::init;
    bool init(int nChapter, const std::string& strCsbName);

    virtual int getSelectChapter() const { return m_nSelectChapter; }
    virtual int getSelectMode() const { return m_nSelectMode; }
    virtual int getSelectPass() const { return m_nSelectPass; }
    virtual uint32_t getTempNextOpenInstance() const { return m_idTempNextOpenInstance; }

    // Loads the path of a chapter; the mode and pass shown stay.
    bool updateMap(int nChapter, const std::string& strCsbName);
    // Redraws the passes for a mode.
    bool changeMode(int nMode);
    // Moves the selection to a pass.
    bool changePass(int nPass);
    // A boss fight on that pass was won.
    bool winFight(int nPass);
    // Works out the first easy pass of the next chapter when it waits to be opened.
    bool setWaitUnLockInstance(bool bLock);
    // Pulses a pass that is not yet passed.
    bool setWaitUnLockPass(int nPass);
    // Draws one pass marker.
    bool viewPsss(int nPass, E_PASS_VIEW_TYPE eType, bool bTip);
    // "LayoutPass_<n>", or null.
    engine::ui::Widget* getPassView(int nPass) const;
    // A touch on a pass: on touch-down, exploring it starts when it may.
    void clickSearch(engine::Ref* pSender, engine::ui::Widget::TouchEventType eType);

    static constexpr int kPassCount = 4;
    static constexpr int kSpinePass = 3;
    static constexpr int kSpineSearchingHint = 13;
    static constexpr int kSearchingHintTag = 968765;

private:
    WidgetInstanceViewInfo() = default;
    uint32_t passKey(int nPass) const;

    int m_nSelectChapter = 0;
    int m_nSelectMode = 0;
    int m_nSelectPass = 0;
    uint32_t m_idTempNextOpenInstance = 0;
};
