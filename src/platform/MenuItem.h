#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace platform {

// One entry of the menu bar: a menu title, a submenu title, a separator or a
// command. Items are found by name, and the members of a list share a name
// and are told apart by a 0-based index. The item owns its children and the
// Qt objects that show it; an item that receives children becomes a menu.
class MenuItem {
public:
    enum class Kind { Ordinary, About, Quit };
    static constexpr int NoIndex = -1;

    // shortcut is written as "Cmd+Shift+P"; Cmd stands for the Ctrl key here.
    MenuItem(const QString& name, const QString& caption, int index = NoIndex, const QString& shortcut = {},
        bool autoEnable = false, Kind kind = Kind::Ordinary);
    ~MenuItem();

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& Name() const { return ItsName; }
    const QString& Caption() const { return ItsCaption; }
    int Index() const { return ItsIndex; }
    const QString& Shortcut() const { return ItsShortcut; }
    QKeySequence KeySequence() const;
    bool AutoEnable() const { return IsAutoEnable; }
    Kind GetKind() const { return ItsKind; }
    bool IsSeparator() const { return ItsCaption == QStringLiteral("-"); }
    bool IsMenu() const { return ItsMenu != nullptr; }

    void SetIcon(const QIcon& icon);
    // An icon made only when the item's menu first opens (or HasIcon asks),
    // so that building the bar at start-up loads no pictures; a null icon
    // leaves the item without one.
    void SetIconSource(std::function<QIcon()> source);
    bool HasIcon() const;

    void Enable() { SetEnabled(true); }
    void SetEnabled(bool on);
    bool Enabled() const;
    // The check mark; choosing the item never changes it by itself.
    void SetChecked(bool on);
    bool Checked() const { return IsChecked; }

    // Appends a finished item at the end of the children; returns it.
    MenuItem* Append(std::unique_ptr<MenuItem> child);
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return ItsChildren; }
    MenuItem* Parent() const { return ItsParent; }

    // Depth-first search of the children (not this item) by name, and by
    // index when one is given.
    MenuItem* Find(const QString& name, int index = NoIndex) const;
    // Every item below this one, at any depth.
    int DescendantCount() const;
    void ForEachDescendant(const std::function<void(MenuItem&)>& visit);

    // The action that shows the item; for a menu, the menu's own action.
    QAction* Action() const { return ItsAction; }
    QMenu* Menu() const { return ItsMenu; }

    // Called when the user chooses this item, or when one of the menus below
    // it is about to show. Set on the root; children ask their ancestors.
    void SetChosenSink(std::function<void(MenuItem&)> sink) { ItsChosenSink = std::move(sink); }
    void SetAboutToShowSink(std::function<void()> sink) { ItsAboutToShowSink = std::move(sink); }

    // Makes this item a menu of its own (the bar's titles are menus from the start).
    void MakeMenu();

private:
    void Chosen();
    void AboutToShow();
    void MakeIcon() const;
    MenuItem* Root();

    QString ItsName;
    QString ItsCaption;
    int ItsIndex;
    QString ItsShortcut;
    bool IsAutoEnable;
    Kind ItsKind;
    bool IsChecked = false;
    MenuItem* ItsParent = nullptr;
    std::vector<std::unique_ptr<MenuItem>> ItsChildren;
    QAction* ItsAction = nullptr;
    QMenu* ItsMenu = nullptr;
    std::function<void(MenuItem&)> ItsChosenSink;
    std::function<void()> ItsAboutToShowSink;
    mutable std::function<QIcon()> ItsIconSource;
};

} // namespace platform
