#include "platform/AnswerKey.h"
#include "platform/Application.h"
#include "platform/Notice.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

// Qt's own hook for its tests: a key as the window system hands it to a
// window, tried as a shortcut first.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
    Qt::KeyboardModifiers modifiers, const QString& text = QString(), bool autoRepeat = false,
    ushort count = 1);

namespace {

// Return held at a box of the program past the auto-repeat delay: the press
// answers the box, and the repeats, each a release and a press, go to
// whatever window has the keyboard next. The main window counts every key
// that reaches it.
class AnswerKeyTest : public ::testing::Test, public QObject {
protected:
    void SetUp() override
    {
        app.Open();
        main = new platform::Window;
        main->SetFilledContent(Qt::darkGreen, 200, 100);
        main->Show();
        qApp->installEventFilter(this);
        Settle();
    }

    void TearDown() override
    {
        qApp->removeEventFilter(this);
        if (main) {
            main->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        heardByMain += key && widget && widget->window() == main;
        return false;
    }

    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // The window the keyboard is at, as X would send the next key there.
    static QWindow* KeyboardWindow()
    {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* window = modal ? modal : QApplication::activeWindow();
        return window ? window->windowHandle() : nullptr;
    }

    static void Press(int key) { qt_handleKeyEvent(KeyboardWindow(), QEvent::KeyPress, key, Qt::NoModifier); }

    static void RepeatsAndRelease(int key)
    {
        for (int repeat = 0; repeat < 5; ++repeat) {
            qt_handleKeyEvent(KeyboardWindow(), QEvent::KeyRelease, key, Qt::NoModifier, {}, true);
            qt_handleKeyEvent(KeyboardWindow(), QEvent::KeyPress, key, Qt::NoModifier, {}, true);
        }
        qt_handleKeyEvent(KeyboardWindow(), QEvent::KeyRelease, key, Qt::NoModifier);
    }

    // A dialog that Return accepts and Escape rejects, as Qt's own do.
    static QDialog* MakeDialog(QWidget* owner)
    {
        auto* dialog = new QDialog(owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
        return dialog;
    }

    platform::Application app;
    QPointer<platform::Window> main;
    int heardByMain = 0;
};

TEST_F(AnswerKeyTest, AKeyHeldAtABoxAnswersThatBoxAlone)
{
    const struct {
        const char* name;
        int key;
        // Opens the boxes and holds the key at the front one; answers
        // whether the box the repeats went to is still up.
        std::function<bool(QWidget* main, int key)> run;
    } cases[] = {
        { "two notices, Return at the front one", Qt::Key_Return,
            [](QWidget* main, int key) {
                platform::ShowNotice(QStringLiteral("first"), main);
                platform::ShowNotice(QStringLiteral("second"), main);
                Settle();
                Press(key);
                Settle();
                QPointer<QWidget> below = QApplication::activeModalWidget();
                RepeatsAndRelease(key);
                Settle();
                const bool up = below && below->isVisible();
                if (below) {
                    below->close();
                }
                return up;
            } },
        { "a dialog that opens the next as it is accepted, as page setup opens the print dialog",
            Qt::Key_Return,
            [](QWidget* main, int key) {
                QTimer::singleShot(0, [key] { Press(key); });
                MakeDialog(main)->exec();
                QDialog* next = MakeDialog(main);
                bool up = false;
                QTimer::singleShot(0, [&up, next, key] {
                    RepeatsAndRelease(key);
                    Settle();
                    up = next->isVisible();
                    next->reject();
                });
                next->exec();
                return up;
            } },
        { "Escape at a dialog over a dialog", Qt::Key_Escape,
            [](QWidget* main, int key) {
                QDialog* below = MakeDialog(main);
                bool up = false;
                QTimer::singleShot(0, [&up, below, key] {
                    QDialog* front = MakeDialog(below);
                    QTimer::singleShot(0, [key] { Press(key); });
                    front->exec();
                    RepeatsAndRelease(key);
                    Settle();
                    up = below->isVisible();
                    below->reject();
                });
                below->exec();
                return up;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heardByMain = 0;
        main->activateWindow();
        Settle();
        EXPECT_TRUE(c.run(main, c.key)) << "the next box is still up";
        Settle();
        EXPECT_EQ(heardByMain, 0) << "the main window heard none of it";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The key once up is the player's again.
    main->activateWindow();
    Settle();
    heardByMain = 0;
    Press(Qt::Key_Return);
    EXPECT_GT(heardByMain, 0) << "a fresh Return reaches the main window";
}

} // namespace
