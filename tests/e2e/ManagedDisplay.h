#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An X server of its own with a screen of the given size and a window
// manager (openbox by default) managing its windows, as on a desktop:
// windows get a title bar, and a panel may take part of the screen. All of
// it ends with this object, and with the suite however the suite ends.
class ManagedDisplay {
public:
    // The last two give the keyboard to a window clicked without raising
    // it, as players set openbox and xfwm4 up to.
    enum class Manager { None, Openbox, Icewm, Xfwm4, OpenboxFocusOnly, Xfwm4FocusOnly };
    static QString NameOf(Manager manager);

    // A server given an authority file lets in only the clients that
    // present the cookie it holds.
    explicit ManagedDisplay(QSize screen, Manager manager = Manager::Openbox, const QString& authority = {});
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // The display's name once the server and the window manager are up;
    // empty when either failed, and then Problem() says why.
    QString Name() const { return ItsName; }
    QString Problem() const { return ItsProblem; }
    // Ends the window manager, as a player's session ends it or it crashes;
    // the X server stays, with whatever the manager left on it.
    void EndManager();

private:
    bool StartServer(QSize screen, const QString& authority);
    bool StartWindowManager(Manager manager);
    // The manager's settings for focus without raise, in its own home.
    bool WriteFocusOnlySettings(Manager manager);
    // Names the bus in the environment once it is up.
    bool StartBus(QProcessEnvironment& environment);

    QTemporaryDir ItsHome;
    QProcess ItsServer;
    QProcess ItsBus;
    QProcess ItsManager;
    QString ItsName;
    QString ItsProblem;
};
