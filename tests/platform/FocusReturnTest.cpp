#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/Notice.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

// The program's main window with nothing around it: no window manager gives
// the keyboard back here, as on a bare X server.
class FocusReturnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.Open();
        main = new platform::Window;
        main->SetFilledContent(Qt::darkGreen, 200, 100);
        main->Show();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), main.data());
    }

    void TearDown() override
    {
        if (main) {
            main->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lets the queued work and the window system's answers through.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }

    static void ExpectKeyboardAt(QWidget* window, const char* what)
    {
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), window) << what;
    }

    // Runs the act once the dialog is up in its modal loop.
    static void WhileUp(platform::Dialog* dialog, const std::function<void()>& act)
    {
        QTimer::singleShot(0, dialog, act);
        dialog->ShowModal();
    }

    static QMessageBox* NoticeOver(QWidget* owner)
    {
        platform::ShowNotice(QStringLiteral("…"), owner);
        Settle();
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    platform::Application app;
    QPointer<platform::Window> main;
};

// Once a window of ours closes, the keyboard goes where a window manager
// would give it back, so that the shortcuts work without a click.
TEST_F(FocusReturnTest, TheKeyboardComesBackAfterAWindowCloses)
{
    const struct {
        const char* name;
        std::function<void(QWidget* main)> run;
    } cases[] = {
        { "a dialog closed gives it to its window",
            [](QWidget* main) {
                auto* dialog = new platform::Dialog(main);
                WhileUp(dialog, [dialog] { dialog->Close(); });
                ExpectKeyboardAt(main, "the main window");
            } },
        { "a notice answered gives it to its window",
            [](QWidget* main) {
                QMessageBox* notice = NoticeOver(main);
                ASSERT_NE(notice, nullptr);
                notice->accept();
                ExpectKeyboardAt(main, "the main window");
            } },
        { "a dialog over a dialog gives it to the dialog still up",
            [](QWidget* main) {
                auto* outer = new platform::Dialog(main);
                WhileUp(outer, [outer] {
                    auto* inner = new platform::Dialog(outer);
                    WhileUp(inner, [inner] { inner->Close(); });
                    ExpectKeyboardAt(outer, "the outer dialog");
                    outer->Close();
                });
                ExpectKeyboardAt(main, "the main window");
            } },
        { "a notice closed behind another window of ours leaves that one the keyboard",
            [](QWidget* main) {
                QMessageBox* notice = NoticeOver(main);
                ASSERT_NE(notice, nullptr);
                auto* other = new platform::Window;
                other->SetFilledContent(Qt::white, 100, 100);
                other->Show();
                Settle();
                ASSERT_EQ(QApplication::activeWindow(), other);
                notice->accept();
                ExpectKeyboardAt(other, "the other window");
                other->Close();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main->activateWindow();
        Settle();
        c.run(main);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
