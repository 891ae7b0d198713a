#pragma once

#include "platform/Dialog.h"

class QFrame;
class QLabel;
class TargetSystemDisplay;

namespace platform {
class BackdropCanvas;
} // namespace platform

// The about box: the program's icon, its name with the version, the credit
// lines and the target-system badge. The icon shows the maker's logo while
// the mouse is over it; a key press, other than a modifier alone, or a mouse
// press closes the box, and the key, held on, reaches nothing until it is up.
class AboutWindow : public platform::Dialog {
public:
    AboutWindow();

    // The open box, or a new one.
    static AboutWindow* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLabel* AppName() const { return ItsAppName; }
    QLabel* AppCopy() const { return ItsAppCopy; }
    platform::BackdropCanvas* AppIcon() const { return ItsAppIcon; }
    TargetSystemDisplay* TheTargetSystemDisplay() const { return ItsTargetSystemDisplay; }
    QLabel* OriginName() const { return ItsOriginName; }
    QLabel* StaticText1() const { return ItsStaticText1; }
    QFrame* Line1() const { return ItsLine1; }

    void AppIcon_MouseExit(platform::BackdropCanvas& control);
    void AppIcon_MouseEnter(platform::BackdropCanvas& control);
    bool Event_KeyDown(const QString& key);
    bool Event_MouseDown(int x, int y);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* MakeLabel(const QString& text, int x, int y, int width, int height);

    QLabel* ItsAppName = nullptr;
    QLabel* ItsAppCopy = nullptr;
    platform::BackdropCanvas* ItsAppIcon = nullptr;
    TargetSystemDisplay* ItsTargetSystemDisplay = nullptr;
    QLabel* ItsOriginName = nullptr;
    QLabel* ItsStaticText1 = nullptr;
    QFrame* ItsLine1 = nullptr;
};
