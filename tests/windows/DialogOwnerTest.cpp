#include "ProgramRun.h"

#include "app/WindowAccessors.h"
#include "windows/AboutWindow.h"
#include "windows/GameMapWindow.h"
#include "windows/GameNumberWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RecordInportDialog.h"

#include <QApplication>
#include <QWindow>

#include <functional>

namespace {

// The buttons a window manager may put in a title bar.
constexpr Qt::WindowFlags TitleButtons
    = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

class DialogOwnerTest : public ProgramRun {
protected:
    struct Kind {
        const char* name;
        std::function<platform::Dialog*()> make;
    };
    static std::vector<Kind> Dialogs()
    {
        return {
            { "about box", [] { return AboutWindow::Instance(); } },
            { "deal-number dialog", [] { return GameNumberWindow::Instance(); } },
            { "deal-map window", [] { return GameMapWindow::Instance(); } },
            { "take-over dialog", [] { return RecordInportDialog::Instance(); } },
        };
    }
};

// A dialog belongs to the main window: the window manager keeps it over that
// window, centred on it, with a title bar and no buttons to close, minimise
// or maximise it.
TEST_F(DialogOwnerTest, EveryDialogIsATransientOfTheMainWindowWithABareTitleBar)
{
    Start();
    main->move(130, 90);
    for (const Kind& kind : Dialogs()) {
        SCOPED_TRACE(kind.name);
        platform::Dialog* dialog = kind.make();
        EXPECT_EQ(dialog->parentWidget(), main);
        EXPECT_TRUE(dialog->isWindow());
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        EXPECT_TRUE(dialog->windowFlags().testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
        EXPECT_FALSE(dialog->windowFlags() & TitleButtons);
        WhileShown(
            dialog,
            [&] {
                ASSERT_NE(dialog->windowHandle(), nullptr);
                EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
                EXPECT_EQ(dialog->geometry().center(), main->geometry().center());
            },
            true);
    }
}

// The help window stays a document window of its own, which the player may
// minimise and put behind the main window.
TEST_F(DialogOwnerTest, TheHelpWindowStaysADocumentWindowWithCloseAndMinimiseBoxes)
{
    Start();
    platform::Window* help = Single::HelpWindow();
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_EQ(help->windowType(), Qt::Window);
    EXPECT_EQ(help->windowFlags() & TitleButtons, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    help->Close();
}

// Where a window manager still lets the player minimise a dialog, the blocked
// main window goes with it and both come back together; the main window
// brought forward brings the dialog forward too.
TEST_F(DialogOwnerTest, AMinimisedDialogTakesTheMainWindowAlongAndComesBackWithIt)
{
    Start();
    for (const Kind& kind : Dialogs()) {
        SCOPED_TRACE(kind.name);
        platform::Dialog* dialog = kind.make();
        WhileShown(
            dialog,
            [&] {
                dialog->setWindowState(Qt::WindowMinimized);
                EXPECT_TRUE(main->isMinimized()) << "minimised along";
                main->setWindowState(Qt::WindowNoState);
                EXPECT_FALSE(dialog->isMinimized()) << "restored along";
                EXPECT_TRUE(dialog->isVisible());
                main->activateWindow();
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activeWindow(), dialog) << "in front of its window";
            },
            true);
    }
}

} // namespace
