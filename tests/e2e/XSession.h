#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

// The X server the program runs on, seen and touched as a player would: the
// windows on the screen by their titles, pictures of the screen, and real
// pointer and keyboard events sent through the XTest extension.
class XSession {
public:
    // Opens the display named (by default the one DISPLAY names); IsOpen()
    // tells whether it could.
    explicit XSession(const QString& display = QString());
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool IsOpen() const { return ItsDisplay != nullptr; }
    // The display's name, as a program started on it is told in DISPLAY.
    QString Name() const;
    QRect ScreenRect() const;
    // Whether a window manager has announced itself on the screen.
    bool HasWindowManager() const;
    // The window the manager names itself by; 0 when none runs.
    unsigned long ManagerWindow() const;
    // The part of the screen that a window manager leaves to windows (the
    // screen without its panels); the whole screen without a manager.
    bool HasWorkArea() const;
    QRect WorkArea() const;

    struct Window {
        unsigned long id;
        QString title;
        QRect rect; // in screen coordinates
        // With a window manager, the frame around it (title bar and borders);
        // else the same as rect.
        QRect frame;
    };
    // The viewable top-level windows, bottom first; under a window manager
    // the program's windows inside their frames.
    std::vector<Window> Windows() const;
    // The first viewable window with this exact title, larger than a few pixels.
    std::optional<Window> FindWindow(const QString& title) const;

    // A picture of a part of the screen; none when the part is not all on it.
    QImage Grab(const QRect& rect) const;

    void MoveTo(int x, int y);
    // Button 1 left, 3 right, 4 and 5 the wheel up and down.
    void Click(int x, int y, int button = 1);
    void Press(int button);
    void Release(int button);
    // A key by its X name ("Return", "Right", "q"), with modifiers held
    // ("Control_L", "Alt_L", "Shift_L").
    void Key(const std::string& key, const std::vector<std::string>& modifiers = {});
    // A chord as a player's hands press it: the modifiers held a moment
    // before the key, long enough for the program to hear them alone.
    void Chord(const std::string& key, const std::vector<std::string>& modifiers);
    // A chord whose key is held down for ms, as a lingering hand holds it:
    // past the server's auto-repeat delay, the key repeats meanwhile.
    void Hold(const std::string& key, const std::vector<std::string>& modifiers, int ms);
    // Each character of plain ASCII text as a key.
    void Type(const std::string& text);
    // Gives the keyboard to a window, as a window manager does on a click;
    // once that window goes, X leaves the keyboard on the root (PointerRoot),
    // from where the keys follow the pointer.
    void Focus(unsigned long window);
    // The window with the keyboard: 0 for none, OnTheRoot for X's PointerRoot.
    unsigned long Focused() const;
    static constexpr unsigned long OnTheRoot = 1;
    // Maps a plain window of this connection's own there, as another
    // program shows one; it goes when the connection closes.
    unsigned long Map(const QRect& rect);
    // Raises a window of this connection's own over the others, as a
    // program that brings itself forward does.
    void Raise(unsigned long window);
    // Makes a window of this connection's own, unmapped, the owner of the
    // selection named, with a text property and a number property on it, as
    // any client of the display may; it goes when the connection closes.
    void OwnSelection(const std::string& selection, const std::string& textName, const std::string& text,
        const std::string& numberName, long number);
    // Asks the window manager to minimise a window, as its title-bar button does.
    void Minimise(unsigned long window);
    // Asks the window manager to bring a window forward, as a task bar does
    // (also out of its minimised state).
    void Activate(unsigned long window);

private:
    std::optional<QRect> WorkAreaSet() const;
    // A root window property's 32-bit items; none when it is not set.
    std::vector<long> RootItems(const char* name, unsigned long itemType) const;
    void KeyEvent(const std::string& key, bool down);
    void Flush();

    _XDisplay* ItsDisplay = nullptr;
};
