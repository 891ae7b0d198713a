#pragma once

#include "XSession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class GameRecord;

// The program as a player meets it: started from its installed place with a
// preferences folder of its own, new each run, seen through screenshots of
// its window and its files, and driven by real clicks, wheel turns and keys.
// Each scenario keeps its screenshots, the program's output and, once the
// program has ended, a copy of its preferences folder in a folder of its own
// for a person to look at. The program ends with the suite, however that ends.
class InstalledProgram {
public:
    static constexpr int BaseWidth = 600, BaseFieldHeight = 400;
    static constexpr int WidthStep = 150, HeightStep = 100;
    static constexpr int StripHeight = 30;
    static constexpr QRgb DefaultBackground = 0x006600;
    static constexpr const char* MainTitle = "Corvinel";
    // The menu bar's titles, left to right.
    static constexpr int FileMenu = 0, EditMenu = 1, GameMenu = 2, HelpMenu = 3;

    // The folder all scenarios leave their pictures in, and the program run.
    static QString ShotsRoot();
    static QString ProgramPath();
    // A scenario's folder under the root, named after its test.
    static QString FolderName(const char* testName);

    explicit InstalledProgram(XSession& x, const QString& scenario);
    ~InstalledProgram();

    QString Folder() const { return ItsFolder; }
    QString PreferencesFolder() const { return ItsConfig + QStringLiteral("/corvinel"); }

    // From now on the program runs as that user (through setpriv, unless it
    // is the suite's own and not root), root with root's own groups and
    // anyone else with none, on a home made for the first user named, where
    // every user may reach it, and kept for the next ones as sudo keeps
    // HOME; false when it could not be made.
    bool RunAs(uid_t user);
    // A variable of the environment the program starts with from now on; a
    // null value leaves it out.
    void SetVariable(const QString& name, const QString& value) { ItsVariables[name] = value; }
    // Starts the program and waits for its main window; false when none came.
    bool Start();
    // The running program's process number.
    qint64 ProcessId() const;
    bool IsRunning() const;
    // Ctrl+Q to the main window, then the program must end by itself with status 0.
    bool Quit();
    // Waits for the program to end by itself; true when it ended with status 0.
    bool WaitForEnd(int timeoutMs);
    // Ends the program at once, as a crash or a power cut would.
    void Kill();

    // The main window as the screen shows it now, and the parts of it.
    QRect WindowRect() const;
    int WindowSize() const;
    QRect FieldRect() const;
    QRect StripRect() const;
    QSize FieldSize() const { return FieldRect().size(); }
    // The window with the frame a window manager puts around it (else the
    // window itself).
    QRect FrameRect() const;
    // Waits until the window has stood still for a moment, placed by the
    // window manager and by the program after it showed; false when it
    // went on moving or did not show.
    bool WaitForStillWindow(int timeoutMs = 5000) const;
    // Waits until the main window has the width of window size s.
    bool WaitForWindowSize(int size, int timeoutMs = 5000) const;

    // A point of the 600 x 400 field on the screen at the window's size.
    QPoint ToScreen(QPoint fieldPoint) const;
    void ClickField(QPoint fieldPoint, int button = 1);
    void WheelOverField(QPoint fieldPoint, int button);
    // Rests the pointer outside every window, so that no pile opens its spread.
    void MouseAway();

    QImage GrabField() const;
    QImage GrabStrip() const;
    QImage GrabScreen() const;
    // Saves a picture into the scenario's folder, numbered in order.
    QString Shot(const QString& name, const QImage& image);
    QString ShotScreen(const QString& name) { return Shot(name, GrabScreen()); }

    // Waits until the field shows the expected picture (see Pixels::Same)
    // and goes on showing it for a few heartbeats;
    // on a timeout both are saved and false returned.
    bool WaitForField(const QImage& expected, const QString& name, int timeoutMs = 15000);
    // Waits until a picture taken by `grab` has stayed the same for quietMs,
    // after it first differed from `before` when one is given.
    QImage Settle(const std::function<QImage()>& grab, int quietMs, const QImage& before = {},
        int timeoutMs = 15000) const;

    // Keyboard through the menu bar: Alt, then along to a title and down
    // into its menu, whose first item is then current.
    void OpenMenu(int title);
    // The mouse on a title of the menu bar, found where its caption's dark
    // pixels stand, which opens that menu with no item current.
    bool ClickMenuTitle(int title);
    void Keys(const std::vector<std::string>& keys);
    // A window of the program by its title, once it is on the screen.
    std::optional<XSession::Window> WaitForWindow(const QString& title, int timeoutMs = 5000) const;
    bool WaitForWindowGone(const QString& title, int timeoutMs = 5000) const;
    // A message box of the program's on the screen: its title, narrower than
    // the main window.
    std::optional<XSession::Window> FindNotice() const;
    std::optional<XSession::Window> WaitForNotice(int timeoutMs) const;

    QByteArray Settings() const;
    // Settings for the next start, as a settings string of the program's.
    void WriteSettings(const QByteArray& settingsString) const;
    // The settings file's bytes once `ready` holds for them, or at the timeout.
    QByteArray WaitForSettings(
        const std::function<bool(const QByteArray&)>& ready, int timeoutMs = 5000) const;
    std::unique_ptr<GameRecord> Records(int gameType) const;

private:
    std::optional<XSession::Window> MainWindow() const;

    XSession& ItsX;
    QString ItsFolder;
    QString ItsConfig;
    QString ItsUserHome;
    std::optional<uid_t> ItsUser;
    QMap<QString, QString> ItsVariables;
    int ItsShotCount = 0;
    QPoint ItsLastClick;
    QImage ItsBeforeLastClick; // the field as it was before that click
    QElapsedTimer ItsLastClickClock;
    std::unique_ptr<QProcess> ItsProcess;
};
