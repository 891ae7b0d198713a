/*
 * Checks that the platform's Cut, Copy, Paste and Clear commands follow the focused text field of
 * a window. The fixture builds an Edit menu of four manual items and hands it to the application
 * with SetTextEditItems naming them. It shows a window with a line edit, a rich text area and a
 * plain text area, each holding "Hello world". Enabled sets focus and selection, runs RefreshMenus
 * and reports which items came out enabled. Choose triggers one of them, as a shortcut or click
 * would.
 */
#include "platform/Application.h"
#include "platform/MenuBar.h"
#include "platform/MenuRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using platform::MenuItem;

// The platform's editing commands act on the focused text field of a window.
class TextEditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.AppendTitle(std::make_unique<MenuItem>("Edit", "E", MenuItem::NoIndex, "", true));
        for (const char* name : { "Cut", "Copy", "Paste", "Clear" }) {
            bar.AppendUnder("Edit", std::make_unique<MenuItem>(name, name, MenuItem::NoIndex, "", false));
        }
        app.SetMenuBar(&bar);
        app.SetTextEditItems("Cut", "Copy", "Paste", "Clear");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&line);
        layout->addWidget(&area);
        layout->addWidget(&plain);
        // The window is shown and made active so that setFocus in Enabled gives the field real
        // focus.
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    // bar is destroyed before app, which is declared first, so the application must drop its
    // pointer here.
    void TearDown() override { app.SetMenuBar(nullptr); }

    // Focuses the field, selects its first word ("Hello") or puts the
    // cursor at its start, and runs the pass.
    QString Enabled(QWidget* field, bool select)
    {
        field->setFocus();
        // Generic, so one body serves QTextEdit and QPlainTextEdit; position 5 with KeepAnchor
        // selects "Hello", characters 0 to 4.
        auto place = [select](auto* text) {
            QTextCursor cursor(text->document());
            cursor.setPosition(select ? 5 : 0, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            text->setTextCursor(cursor);
        };
        if (auto* l = qobject_cast<QLineEdit*>(field)) {
            select ? l->setSelection(0, 5) : l->setCursorPosition(0);
        } else if (auto* a = qobject_cast<QTextEdit*>(field)) {
            place(a);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(field)) {
            place(p);
        }
        app.RefreshMenus();
        QString on;
        for (const char* name : { "Cut", "Copy", "Paste", "Clear" }) {
            if (bar.Find(name)->Enabled()) {
                // Two letters each, so all four give "CuCoPaCl" and none gives an empty string.
                on += QString::fromLatin1(name).left(2);
            }
        }
        return on;
    }
    void Choose(const char* name) { bar.Find(name)->Action()->trigger(); }

    platform::Application app;
    platform::MenuBar bar;
    QWidget window;
    QLineEdit line { "Hello world" };
    QTextEdit area { "Hello world" };
    QPlainTextEdit plain { "Hello world" };
};

TEST_F(TextEditCommandsTest, EnabledAsFarAsTheFocusedFieldAllows)
{
    struct Case {
        const char* what;
        QWidget* field;
        bool readOnly;
        bool select;
        const char* clipboard;
        const char* enabled; // first two letters of each enabled command
    } cases[] = {
        { "line, selection", &line, false, true, "x", "CuCoPaCl" },
        { "line, no selection, empty clipboard", &line, false, false, "", "" },
        { "read-only line", &line, true, true, "x", "Co" },
        { "area, selection", &area, false, true, "", "CuCoCl" },
        { "read-only area", &area, true, false, "x", "" },
        { "plain area, no selection", &plain, false, false, "x", "Pa" },
        { "read-only plain area", &plain, true, true, "x", "Co" },
        { "no text field", &window, false, false, "x", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every field is made writable again first, so a read-only case does not carry into the
        // next.
        line.setReadOnly(false);
        area.setReadOnly(false);
        plain.setReadOnly(false);
        if (auto* l = qobject_cast<QLineEdit*>(c.field)) {
            l->setReadOnly(c.readOnly);
        } else if (auto* a = qobject_cast<QTextEdit*>(c.field)) {
            a->setReadOnly(c.readOnly);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(c.field)) {
            p->setReadOnly(c.readOnly);
        }
        // Paste is expected only when the clipboard holds text: "area, selection" with an empty
        // clipboard leaves "Pa" out.
        QApplication::clipboard()->setText(c.clipboard);
        EXPECT_EQ(Enabled(c.field, c.select), c.enabled);
    }
}

TEST_F(TextEditCommandsTest, CommandsActOnTheFocusedField)
{
    struct Case {
        QWidget* field;
        std::function<QString()> text;
    } fields[] = {
        { &line, [this] { return line.text(); } },
        { &area, [this] { return area.toPlainText(); } },
        { &plain, [this] { return plain.toPlainText(); } },
    };
    for (const Case& f : fields) {
        SCOPED_TRACE(f.field->metaObject()->className());
        QApplication::clipboard()->setText("x");
        Enabled(f.field, true);
        // Each command comes after Enabled, which refocuses the field, reselects and runs a pass,
        // so the item is enabled when triggered.
        Choose("Copy");
        EXPECT_EQ(QApplication::clipboard()->text(), "Hello");
        Enabled(f.field, true);
        Choose("Clear");
        EXPECT_EQ(f.text(), " world");
        EXPECT_EQ(QApplication::clipboard()->text(), "Hello") << "clear leaves the clipboard alone";
        Enabled(f.field, false);
        // The cursor is at the start, so the clipboard's "Hello" goes back before " world".
        Choose("Paste");
        EXPECT_EQ(f.text(), "Hello world");
        Enabled(f.field, true);
        Choose("Cut");
        EXPECT_EQ(f.text(), " world");
        EXPECT_EQ(QApplication::clipboard()->text(), "Hello");
        Enabled(f.field, false);
        // Puts "Hello" back once more; nothing checks the result.
        Choose("Paste");
    }
}

} // namespace
