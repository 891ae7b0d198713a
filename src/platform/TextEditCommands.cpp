/*
 * Binds four menu names to cut, copy, paste and clear on whichever widget has keyboard focus, when
 * it is a line edit, rich text edit or plain text edit. Each command first checks the field's
 * selection, read-only state and the clipboard through Allowed, then dispatches by widget type to
 * the matching template; Event_EnableMenuItems uses the same check to enable items.
 */
#include "platform/TextEditCommands.h"

#include "platform/Application.h"
#include "platform/MenuBar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

TextEditCommands::TextEditCommands(
    const QString& cut, const QString& copy, const QString& paste, const QString& clear)
    : ItsNames { cut, copy, paste, clear }
{
    // Each handler returns Run's result: false when focus is elsewhere or the edit is not allowed.
    AddMenuHandler(cut, std::function<bool()>([this] { return Run(Edit::Cut); }));
    AddMenuHandler(copy, std::function<bool()>([this] { return Run(Edit::Copy); }));
    AddMenuHandler(paste, std::function<bool()>([this] { return Run(Edit::Paste); }));
    AddMenuHandler(clear, std::function<bool()>([this] { return Run(Edit::Clear); }));
}

namespace {

// What a text field offers the commands; known is false for any other widget.
struct FieldState {
    bool known = false;
    bool selected = false;
    bool readOnly = false;
};

template <class Area> FieldState AreaState(const Area* area)
{
    return { true, area->textCursor().hasSelection(), area->isReadOnly() };
}

FieldState StateOf(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        return { true, line->hasSelectedText(), line->isReadOnly() };
    }
    if (auto* area = qobject_cast<QTextEdit*>(field)) {
        return AreaState(area);
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        return AreaState(plain);
    }
    return {};
}

void EraseSelection(QLineEdit* line)
{
    // With a selection, del removes it, and Allowed lets Clear through only with one.
    line->del();
}

template <class Area> void EraseSelection(Area* area)
{
    // textCursor returns a copy that still edits the same document, so removing its selection
    // changes the text.
    area->textCursor().removeSelectedText();
}

} // namespace

bool TextEditCommands::Allowed(QWidget* field, Edit edit)
{
    const FieldState state = StateOf(field);
    if (!state.known) {
        return false;
    }
    switch (edit) {
    case Edit::Copy:
        return state.selected;
    case Edit::Cut:
    case Edit::Clear:
        return state.selected && !state.readOnly;
    case Edit::Paste:
        // Paste needs text on the clipboard; an empty or non-text clipboard disables it.
        return !state.readOnly && !QApplication::clipboard()->text().isEmpty();
    }
    return false;
}

template <class Field> void TextEditCommands::ApplyTo(Field* field, Edit edit)
{
    switch (edit) {
    case Edit::Cut:
        field->cut();
        break;
    case Edit::Copy:
        field->copy();
        break;
    case Edit::Paste:
        field->paste();
        break;
    case Edit::Clear:
        EraseSelection(field);
        break;
    }
}

bool TextEditCommands::Apply(QWidget* field, Edit edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        ApplyTo(line, edit);
    } else if (auto* area = qobject_cast<QTextEdit*>(field)) {
        ApplyTo(area, edit);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        ApplyTo(plain, edit);
    } else {
        // Any other widget, or none, is left untouched.
        return false;
    }
    return true;
}

bool TextEditCommands::Run(Edit edit)
{
    QWidget* field = QApplication::focusWidget();
    if (!Allowed(field, edit)) {
        return false;
    }
    return Apply(field, edit);
}

void TextEditCommands::Event_EnableMenuItems()
{
    Application* app = Application::Instance();
    MenuBar* bar = app ? app->GetMenuBar() : nullptr;
    if (!bar) {
        return;
    }
    QWidget* field = QApplication::focusWidget();
    const Edit edits[] = { Edit::Cut, Edit::Copy, Edit::Paste, Edit::Clear };
    // ItsNames holds cut, copy, paste and clear in constructor order, matching edits index by
    // index.
    for (int i = 0; i < 4; ++i) {
        if (MenuItem* item = bar->Find(ItsNames[i])) {
            // Never disables an item: one that is found but not allowed keeps whatever state it
            // had.
            if (Allowed(field, edits[i])) {
                item->Enable();
            }
        }
    }
}

} // namespace platform
