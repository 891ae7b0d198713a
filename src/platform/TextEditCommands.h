#pragma once

#include "platform/MenuTarget.h"

#include <QString>

class QWidget;

namespace platform {

// The platform's own editing commands: cut, copy, paste and clear act on
// the text field or text area that has the keyboard focus, and are enabled
// only as far as that field allows.
class TextEditCommands : public MenuTarget {
public:
    TextEditCommands(const QString& cut, const QString& copy, const QString& paste, const QString& clear);

    void Event_EnableMenuItems() override;

private:
    enum class Edit { Cut, Copy, Paste, Clear };
    static bool Allowed(QWidget* field, Edit edit);
    static bool Apply(QWidget* field, Edit edit);
    template <class Field> static void ApplyTo(Field* field, Edit edit);
    bool Run(Edit edit);

    QString ItsNames[4];
};

} // namespace platform
