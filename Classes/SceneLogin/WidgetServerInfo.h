#pragma once
#include <string>

#include "ui/Widget.h"

// One server of the server list: "short-name" and name, its detail text, the new mark and the
// chosen or normal box. A copy of the template's "Layout".
class WidgetServerInfo : public engine::ui::Widget {
public:
    // Null when the template is unusable, the id is 0 or not in the server table (logged), or
    // the server is not listable now (not logged).
    static WidgetServerInfo* create(engine::Node* pCsbNode, unsigned idServer);

    virtual unsigned getServerID() const { return m_idServer; }

    // Box pictures of the selected server and of the others.
    static constexpr const char* kBoxChoose = "res/login/BoxChoose.png";
    static constexpr const char* kBoxNormal = "res/login/BoxNormal.png";

protected:
    WidgetServerInfo() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, unsigned idServer);
    // Shrinks to 0.9 while pressed, back to 1.0 when released, in 0.05 s each.
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    unsigned m_idServer = 0;
};

// A section header of the server list: a copy of the template's "Layout" whose "Text" shows the
// given text.
class WidgetServerSeparator : public engine::ui::Widget {
public:
    static WidgetServerSeparator* create(engine::Node* pCsbNode, const std::string& strText);

protected:
    WidgetServerSeparator() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, const std::string& strText);
};
