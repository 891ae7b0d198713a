#include "windows/MainWindow.h"

#include "app/Appl.h"
#include "app/Menu.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <vector>

namespace {
QPointer<MainWindow> theMainWindow;
}

MainWindow::MainWindow()
{
    Layout();
    CreateControls();
}

MainWindow* MainWindow::Instance()
{
    if (!theMainWindow) {
        theMainWindow = new MainWindow();
        theMainWindow->Show();
    }
    return theMainWindow;
}

void MainWindow::Layout()
{
    SetMenuBar(*Single::Menu());
    setWindowTitle(QStringLiteral("Corvinel"));
}

void MainWindow::CreateControls()
{
    _CreateControls0();
}

void MainWindow::_CreateControls0()
{
    SetFilledContent(Qt::black, ContentWidth, ContentHeight);
}

void MainWindow::Event_Open()
{
    if (Appl* app = App(); app && app->ItsPrefs) {
        app->ItsPrefs->DefaultData(QByteArray(SettingsDefault));
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool MainWindow::Event_CancelClose(bool appQuitting)
{
    if (appQuitting) {
        return false;
    }
    platform::Application* app = platform::Application::Instance();
    if (!app) {
        return false;
    }
    // A list taken first: closing one window can bring another forward and
    // so reorder the open windows.
    std::vector<platform::WindowBase*> others;
    for (int i = 0; i < app->WindowCount(); ++i) {
        if (platform::WindowBase* window = app->WindowAt(i); window != this) {
            others.push_back(window);
        }
    }
    for (platform::WindowBase* window : others) {
        window->Close();
    }
    return false;
}

void MainWindow::Event_Close()
{
}
