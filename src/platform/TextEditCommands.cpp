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
    AddMenuHandler(cut, std::function<bool()>([this] { return Run(Edit::Cut); }));
    AddMenuHandler(copy, std::function<bool()>([this] { return Run(Edit::Copy); }));
    AddMenuHandler(paste, std::function<bool()>([this] { return Run(Edit::Paste); }));
    AddMenuHandler(clear, std::function<bool()>([this] { return Run(Edit::Clear); }));
}

bool TextEditCommands::Allowed(QWidget* field, Edit edit)
{
    bool hasText = !QApplication::clipboard()->text().isEmpty();
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        bool selected = line->hasSelectedText();
        switch (edit) {
        case Edit::Copy:
            return selected;
        case Edit::Cut:
        case Edit::Clear:
            return selected && !line->isReadOnly();
        case Edit::Paste:
            return hasText && !line->isReadOnly();
        }
    }
    if (auto* area = qobject_cast<QTextEdit*>(field)) {
        bool selected = area->textCursor().hasSelection();
        switch (edit) {
        case Edit::Copy:
            return selected;
        case Edit::Cut:
        case Edit::Clear:
            return selected && !area->isReadOnly();
        case Edit::Paste:
            return hasText && !area->isReadOnly();
        }
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        bool selected = plain->textCursor().hasSelection();
        switch (edit) {
        case Edit::Copy:
            return selected;
        case Edit::Cut:
        case Edit::Clear:
            return selected && !plain->isReadOnly();
        case Edit::Paste:
            return hasText && !plain->isReadOnly();
        }
    }
    return false;
}

bool TextEditCommands::Apply(QWidget* field, Edit edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        switch (edit) {
        case Edit::Cut:
            line->cut();
            break;
        case Edit::Copy:
            line->copy();
            break;
        case Edit::Paste:
            line->paste();
            break;
        case Edit::Clear:
            line->del();
            break;
        }
        return true;
    }
    if (auto* area = qobject_cast<QTextEdit*>(field)) {
        switch (edit) {
        case Edit::Cut:
            area->cut();
            break;
        case Edit::Copy:
            area->copy();
            break;
        case Edit::Paste:
            area->paste();
            break;
        case Edit::Clear:
            area->textCursor().removeSelectedText();
            break;
        }
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        switch (edit) {
        case Edit::Cut:
            plain->cut();
            break;
        case Edit::Copy:
            plain->copy();
            break;
        case Edit::Paste:
            plain->paste();
            break;
        case Edit::Clear:
            plain->textCursor().removeSelectedText();
            break;
        }
        return true;
    }
    return false;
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
    for (int i = 0; i < 4; ++i) {
        if (MenuItem* item = bar->Find(ItsNames[i])) {
            if (Allowed(field, edits[i])) {
                item->Enable();
            }
        }
    }
}

} // namespace platform
