#pragma once

#include "platform/Window.h"

#include <array>

class QTextEdit;
class QTabWidget;

// The help window, the program's manual: a tab panel of seven tabs, each
// showing one of the fixed texts in a scrolling text area; only the last
// area can be edited. Modeless, one at a time, closed by its close box, by
// the close command or with the main window.
class HelpWindow : public platform::Window {
public:
    static constexpr int TabCount = 7;

    HelpWindow();

    // The open help window, or a new one.
    static HelpWindow* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QTabWidget* TabPanel1() const { return ItsTabPanel; }
    QTextEdit* EditField1() const { return ItsEditFields[0]; }
    QTextEdit* EditField2() const { return ItsEditFields[1]; }
    QTextEdit* EditField3() const { return ItsEditFields[2]; }
    QTextEdit* EditField4() const { return ItsEditFields[3]; }
    QTextEdit* EditField5() const { return ItsEditFields[4]; }
    QTextEdit* EditField6() const { return ItsEditFields[5]; }
    QTextEdit* EditField7() const { return ItsEditFields[6]; }
    // The text area of a tab, 0 for the first.
    QTextEdit* EditField(int tab) const { return ItsEditFields[static_cast<size_t>(tab)]; }

    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

private:
    QTextEdit* MakeEditField(int tab);
    static void HangIndentedLines(QTextEdit& field);
    // The text areas lie over the tab panel's page; the chosen tab's shows.
    void ShowEditFieldOf(int tab);

    QTabWidget* ItsTabPanel = nullptr;
    std::array<QTextEdit*, TabCount> ItsEditFields {};
};
