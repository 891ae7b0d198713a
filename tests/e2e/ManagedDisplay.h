#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An X server of its own with a screen of the given size and openbox
// managing its windows, as on a desktop: windows get a title bar, and the
// frame is known to the program only after its window is mapped.
class ManagedDisplay {
public:
    explicit ManagedDisplay(QSize screen);
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // The display's name once the server and the window manager are up;
    // empty when either failed, and then Problem() says why.
    QString Name() const { return ItsName; }
    QString Problem() const { return ItsProblem; }

private:
    bool StartServer(QSize screen);
    bool StartWindowManager();

    QTemporaryDir ItsHome;
    QProcess ItsServer;
    QProcess ItsManager;
    QString ItsName;
    QString ItsProblem;
};
