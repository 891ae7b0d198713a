/*
 * Checks the help window's fixed layout, its seven tab titles and texts, which text area takes
 * edits, when the close command works, and what reopening does: it either brings back the open
 * window as it was or builds a fresh one. Each test opens the window through OpenHelp, which
 * chooses the help command and lets pending events run before taking the single instance. Menu
 * states are read through Enabled, which runs the enabling pass first, so they follow the current
 * focus widget and front window.
 */
#include "StandInApp.h"

#include "windows/HelpTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

class HelpWindowTest : public StandInApp {
protected:
    // The window system tells of activation afterwards: it is let through.
    static HelpWindow* OpenHelp()
    {
        Choose("HelpApp");
        QCoreApplication::processEvents();
        return HelpWindow::Instance();
    }
    // Shows the main window and lets its activation arrive, so the main window becomes the front
    // window while the help window stays open behind it.
    void MainToFront()
    {
        main->Show();
        QCoreApplication::processEvents();
    }
    static bool Enabled(const char* item)
    {
        // The enabling pass must run before the read, or the item would keep the state of an
        // earlier focus or front window.
        App()->RefreshMenus();
        return Single::Menu()->Find(QString::fromLatin1(item))->Enabled();
    }
    // Sends Ctrl+W to the given widget, the way the close shortcut reaches the window that holds
    // it.
    static void CloseKey(QWidget* focus) { Type(focus, Qt::Key_W, Qt::ControlModifier, "w"); }
};

TEST_F(HelpWindowTest, ShowsSevenTabsOfFixedTextsOverTheFrontWindow)
{
    HelpWindow* help = OpenHelp();
    EXPECT_EQ(help->windowTitle(), "Corvinelの説明");
    EXPECT_EQ(help->centralWidget()->size(), QSize(400, 370));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(help->minimumSize(), help->maximumSize());
    EXPECT_EQ(help->geometry().center(), main->geometry().center());
    EXPECT_EQ(App()->FrontWindow(), help);

    QTabWidget* tabs = help->TabPanel1();
    // The tab panel starts one pixel down and is one pixel shorter than the 370-pixel central
    // widget, so it reaches the bottom edge.
    EXPECT_EQ(tabs->geometry(), QRect(0, 1, 400, 369));
    EXPECT_EQ(tabs->tabBar()->font().pixelSize(), 9);
    ASSERT_EQ(tabs->count(), HelpWindow::TabCount);
    const QStringList titles { "目的", "操作", "解説", "履歴", "使用条件", "感謝", "大感謝" };
    for (int tab = 0; tab < HelpWindow::TabCount; ++tab) {
        QTextEdit* field = help->EditField(tab);
        EXPECT_EQ(tabs->tabText(tab), titles[tab]);
        EXPECT_EQ(field->geometry(), QRect(6, 23, 388, 342)) << tab;
        EXPECT_EQ(field->font().pixelSize(), 12) << tab;
        // Tabs 0 to 5 are read-only; only tab 6, the last, accepts edits.
        EXPECT_EQ(field->isReadOnly(), tab < 6) << tab;
        EXPECT_TRUE(field->textInteractionFlags() & Qt::TextSelectableByMouse) << tab;
        EXPECT_EQ(field->lineWrapMode(), QTextEdit::WidgetWidth) << tab;
        EXPECT_EQ(field->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << tab;
        // Tab moves the focus out of the area instead of inserting a tab character.
        EXPECT_TRUE(field->tabChangesFocus()) << tab;
        // Every carriage return ends a line; the last one leaves an empty line.
        EXPECT_EQ(field->toPlainText(), HelpTexts::Text(tab).replace(QLatin1Char('\r'), QLatin1Char('\n')))
            << tab;
    }
    // EditField counts from 0 while the numbered accessors count from 1, so index 6 matches
    // EditField7.
    EXPECT_EQ(help->EditField(0), help->EditField1());
    EXPECT_EQ(help->EditField(6), help->EditField7());

    // The first, a middle and the last tab each show only their own text area.
    for (int tab : { 0, 4, 6 }) {
        tabs->setCurrentIndex(tab);
        for (int other = 0; other < HelpWindow::TabCount; ++other) {
            EXPECT_EQ(help->EditField(other)->isVisible(), other == tab) << tab << " shows only its own area";
        }
    }
}

// A history line that wraps goes on under its own text, not back at the
// left edge; its first line still begins with the indent's spaces.
TEST_F(HelpWindowTest, WrappedHistoryLinesStayUnderTheirIndent)
{
    HelpWindow* help = OpenHelp();
    help->TabPanel1()->setCurrentIndex(3);
    QTextEdit* field = help->EditField4();
    // Lets the layout run after the tab switch, so each block's lines are laid out before they are
    // measured.
    QCoreApplication::processEvents();
    // The expected indent is the width of five ideographic spaces (U+3000) in the field's own
    // font; the positions below are allowed one pixel of slack.
    const qreal indent = QFontMetricsF(field->font()).horizontalAdvance(QString(5, QChar(0x3000)));
    int wrapped = 0;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        // Only blocks that begin with the five-space indent and wrap onto two or more lines are
        // checked.
        if (!block.text().startsWith(QString(5, QChar(0x3000))) || layout->lineCount() < 2) {
            continue;
        }
        ++wrapped;
        EXPECT_NEAR(layout->lineAt(0).x(), 0, 1) << block.text().toStdString();
        for (int line = 1; line < layout->lineCount(); ++line) {
            EXPECT_NEAR(layout->lineAt(line).x(), indent, 1) << block.text().toStdString();
        }
    }
    // Keeps the test from passing with nothing checked when no history line wraps.
    EXPECT_GT(wrapped, 0) << "the history has a line long enough to wrap";
    // Filling the history leaves nothing to undo.
    EXPECT_FALSE(field->document()->isUndoAvailable());
}

TEST_F(HelpWindowTest, OnlyTheLastAreaTakesTypingCuttingAndPasting)
{
    HelpWindow* help = OpenHelp();
    // The clipboard holds text, so whether Paste is enabled depends on the focused area and not on
    // an empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("貼り付け"));
    for (int tab = 0; tab < HelpWindow::TabCount; ++tab) {
        const bool editable = tab == HelpWindow::TabCount - 1;
        help->TabPanel1()->setCurrentIndex(tab);
        QTextEdit* field = help->EditField(tab);
        field->setFocus();
        // Menu enabling follows the focus widget, so the check cannot go on unless the area really
        // has the focus.
        ASSERT_EQ(QApplication::focusWidget(), field) << tab;
        field->selectAll();
        // Copy is enabled in every area because each one has a whole selection.
        EXPECT_TRUE(Enabled("EditCopy")) << tab;
        EXPECT_EQ(Enabled("EditCut"), editable) << tab;
        EXPECT_EQ(Enabled("EditPaste"), editable) << tab;
        EXPECT_EQ(Enabled("EditClear"), editable) << tab;

        const QString before = field->toPlainText();
        field->moveCursor(QTextCursor::Start);
        // An x typed at the start changes the text only in the editable area.
        Type(field, Qt::Key_X, Qt::NoModifier, "x");
        EXPECT_EQ(field->toPlainText() != before, editable) << tab;
    }
}

TEST_F(HelpWindowTest, CloseCommandClosesTheHelpWindowOnlyWhileItIsInFront)
{
    HelpWindow* help = OpenHelp();
    EXPECT_TRUE(Enabled("FileClose"));
    // Ctrl+W from the first area closes the help window; the main window comes to the front and
    // the program keeps running.
    CloseKey(help->EditField1());
    EXPECT_TRUE(help->IsClosed());
    EXPECT_EQ(App()->FrontWindow(), main);
    EXPECT_FALSE(App()->IsClosed());

    help = OpenHelp();
    MainToFront();
    EXPECT_FALSE(Enabled("FileClose")) << "the main window serves no close command";
    // The same key at the main window closes neither window.
    CloseKey(main);
    EXPECT_FALSE(help->IsClosed());
    EXPECT_FALSE(main->IsClosed());
}

TEST_F(HelpWindowTest, HelpCommandBringsTheOpenWindowForwardUnchanged)
{
    HelpWindow* help = OpenHelp();
    help->TabPanel1()->setCurrentIndex(6);
    help->EditField7()->setPlainText(QStringLiteral("メモ"));
    help->TabPanel1()->setCurrentIndex(2);
    help->EditField3()->verticalScrollBar()->setValue(1);
    // The value is read back rather than assumed because the scroll bar keeps it within its range.
    const int scrolled = help->EditField3()->verticalScrollBar()->value();
    MainToFront();
    // Minimised and behind the main window, yet the help command must restore it with its tab,
    // scroll position and edited text.
    help->showMinimized();

    EXPECT_EQ(OpenHelp(), help);
    EXPECT_EQ(App()->FrontWindow(), help);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_EQ(help->TabPanel1()->currentIndex(), 2);
    EXPECT_EQ(help->EditField3()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(help->EditField7()->toPlainText(), "メモ");
}

TEST_F(HelpWindowTest, FreshWindowOpensOnTheFirstTabWithTheFixedTexts)
{
    HelpWindow* first = OpenHelp();
    // The QPointer becomes null if the closed window is deleted, so the check after reopening
    // passes whether the old object is gone or still exists but was not reused.
    QPointer<HelpWindow> closed(first);
    first->TabPanel1()->setCurrentIndex(6);
    first->EditField7()->setPlainText(QStringLiteral("メモ"));
    Choose("FileClose");
    ASSERT_TRUE(first->IsClosed());

    HelpWindow* help = OpenHelp();
    EXPECT_TRUE(closed.isNull() || help != closed.data()) << "a fresh window";
    EXPECT_EQ(help->TabPanel1()->currentIndex(), 0);
    EXPECT_TRUE(help->EditField1()->isVisible());
    EXPECT_EQ(
        help->EditField7()->toPlainText(), HelpTexts::Text(6).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

} // namespace
