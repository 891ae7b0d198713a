#include "platform/FocusReturn.h"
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
#include <vector>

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

    // The program's notices on the screen, the newest first; the others in
    // no order of their own.
    static std::vector<QWidget*> NoticesUp()
    {
        std::vector<QWidget*> notices;
        QWidget* newest = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox*>(newest)) {
            notices.push_back(newest);
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window) && window->isVisible() && window != newest) {
                notices.push_back(window);
            }
        }
        return notices;
    }

    // The windows stacked over the main window, the front one first, each
    // answered in turn. The one in front alone answers and has the keyboard;
    // answered, it leaves the keyboard to the one below it, the last to the
    // main window. With `belowActive`, Qt names a blocked window below as the
    // active one when the front one is answered, as it does once X has
    // relayed the keyboard there.
    static void AnswerInTurn(const std::vector<QWidget*>& stack, QWidget* main, bool belowActive)
    {
        for (size_t i = 0; i < stack.size(); ++i) {
            QWidget* front = stack[i];
            QWidget* next = i + 1 < stack.size() ? stack[i + 1] : main;
            SCOPED_TRACE(i);
            Settle();
            EXPECT_EQ(QApplication::activeModalWidget(), front) << "the newest stands in front";
            EXPECT_EQ(QApplication::activeWindow(), front) << "the one in front has the keyboard";
            EXPECT_FALSE(platform::FocusReturn::IsBlocked(front));
            for (size_t j = i + 1; j < stack.size(); ++j) {
                EXPECT_TRUE(platform::FocusReturn::IsBlocked(stack[j])) << "a window below waits";
            }
            EXPECT_TRUE(platform::FocusReturn::IsBlocked(main));
            if (belowActive) {
                main->activateWindow();
                Settle();
            }
            if (auto* notice = qobject_cast<QMessageBox*>(front)) {
                notice->accept();
            } else if (auto* dialog = dynamic_cast<platform::Dialog*>(front)) {
                dialog->Close();
            }
            ExpectKeyboardAt(next, i + 1 < stack.size() ? "the one below" : "the main window");
        }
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

// A notice opened while other notices or a modal dialog are up stands in
// front of them; the keyboard then goes down the stack as each is answered,
// whatever window Qt names as active meanwhile.
TEST_F(FocusReturnTest, NoticesStandInFrontAndTheKeyboardGoesDownTheStack)
{
    const QString text = QStringLiteral("…");
    const struct {
        const char* name;
        std::function<void(QWidget* main, bool belowActive)> run;
    } cases[] = {
        { "one notice over the main window",
            [text](QWidget* main, bool belowActive) {
                platform::ShowNotice(text, main);
                Settle();
                AnswerInTurn(NoticesUp(), main, belowActive);
            } },
        { "two notices told at once as the program starts",
            [text](QWidget* main, bool belowActive) {
                platform::ShowNotice(text);
                platform::ShowNotice(text);
                Settle();
                const std::vector<QWidget*> notices = NoticesUp();
                ASSERT_EQ(notices.size(), 2U);
                AnswerInTurn(notices, main, belowActive);
            } },
        { "three notices over the main window",
            [text](QWidget* main, bool belowActive) {
                std::vector<QWidget*> notices;
                for (int i = 0; i < 3; ++i) {
                    platform::ShowNotice(text, main);
                    notices.insert(notices.begin(), QApplication::activeModalWidget());
                }
                Settle();
                ASSERT_EQ(NoticesUp().size(), 3U);
                AnswerInTurn(notices, main, belowActive);
            } },
        { "a notice over the main window while a dialog is up",
            [text](QWidget* main, bool belowActive) {
                auto* dialog = new platform::Dialog(main);
                WhileUp(dialog, [=] {
                    platform::ShowNotice(text, main);
                    Settle();
                    std::vector<QWidget*> stack = NoticesUp();
                    ASSERT_EQ(stack.size(), 1U);
                    stack.push_back(dialog);
                    AnswerInTurn(stack, main, belowActive);
                });
            } },
        { "a notice told as the dialog closes",
            [text](QWidget* main, bool belowActive) {
                auto* dialog = new platform::Dialog(main);
                WhileUp(dialog, [=] {
                    platform::ShowNotice(text, main);
                    dialog->Close();
                });
                Settle();
                AnswerInTurn(NoticesUp(), main, belowActive);
            } },
    };
    for (const auto& c : cases) {
        for (bool belowActive : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (belowActive ? ", a window below named active" : ""));
            main->activateWindow();
            Settle();
            c.run(main, belowActive);
            EXPECT_TRUE(NoticesUp().empty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
