#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace platform {

// Something that serves menu commands: the application object or a window.
// Handlers are bound by item name; a handler of a list receives the chosen
// member's index. A handler returns true when it has dealt with the command,
// which then goes to no other handler.
class MenuTarget {
public:
    virtual ~MenuTarget() = default;

    void AddMenuHandler(const QString& name, std::function<bool()> handler);
    void AddMenuHandler(const QString& name, std::function<bool(int)> handler);
    bool HasMenuHandler(const QString& name) const { return ItsHandlers.contains(name); }
    // False when no handler is bound or the handler declined.
    bool RunMenuHandler(const QString& name, int index);

    // This target's part of every enabling pass.
    virtual void Event_EnableMenuItems() { }

private:
    QHash<QString, std::function<bool(int)>> ItsHandlers;
};

} // namespace platform
