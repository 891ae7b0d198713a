#include "windows/HelpWindow.h"

#include "app/Appl.h"

#include <QPointer>

namespace {
QPointer<HelpWindow> theHelpWindow;
}

HelpWindow::HelpWindow()
{
    setWindowTitle(QStringLiteral("Corvinelの説明"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    SetFilledContent(Qt::white, 400, 370);
    AddMenuHandlers();
}

HelpWindow* HelpWindow::Instance()
{
    if (!theHelpWindow) {
        theHelpWindow = new HelpWindow();
    }
    return theHelpWindow;
}

void HelpWindow::AddMenuHandlers()
{
    AddMenuHandler(
        QStringLiteral("FileClose"), std::function<bool()>([this] { return _FileClose_Action(); }));
}

void HelpWindow::Event_EnableMenuItems()
{
    if (platform::MenuItem* item = FileClose()) {
        item->Enable();
    }
}

bool HelpWindow::_FileClose_Action()
{
    Close();
    return false;
}
