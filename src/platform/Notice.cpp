#include "platform/Notice.h"

#include "platform/AnswerKey.h"
#include "platform/Application.h"
#include "platform/BoxOverRunning.h"
#include "platform/FocusReturn.h"
#include "platform/KeyboardFocus.h"
#include "platform/QtTranslation.h"
#include "platform/WindowBase.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
NoticeSink& Sink()
{
    static NoticeSink sink;
    return sink;
}

// Without a widget application (command-line tools) there is nobody to show a box to.
bool CanShowBoxes()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// A box for the text; none when a test takes the text or no box can be shown.
QMessageBox* MakeBox(const QString& text, QWidget* parent)
{
    if (Sink()) {
        Sink()(text);
        return nullptr;
    }
    if (!CanShowBoxes()) {
        qWarning("%s", qPrintable(text));
        return nullptr;
    }
    InstallQtTranslation();
    auto* box
        = new QMessageBox(QMessageBox::Warning, QStringLiteral("Corvinel"), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the whole program, as the dialogs are: a notice opened over
    // another notice or a dialog stands in front of it and alone answers,
    // and the ones below wait their turn. Modal to its window alone, two
    // notices over the main window would each count the other as blocked.
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}
} // namespace

void ShowNotice(const QString& text, QWidget* parent)
{
    if (!parent && !Sink() && CanShowBoxes()) {
        // A box of its own made while the program starts would open before
        // its windows and end up under them: it waits for the event loop, by
        // when they stand, and opens over the one in front.
        QTimer::singleShot(0, QCoreApplication::instance(), [text] {
            Application* app = Application::Instance();
            WindowBase* front = app ? app->FrontWindow() : nullptr;
            if (QMessageBox* box = MakeBox(text, front ? front->Widget() : nullptr)) {
                box->show();
            }
        });
        return;
    }
    if (QMessageBox* box = MakeBox(text, parent)) {
        box->show();
    }
}

void ShowNoticeAndWait(const QString& text, std::function<pid_t()> running)
{
    QMessageBox* box = MakeBox(text, nullptr);
    if (!box) {
        return;
    }
    // With no window manager the keyboard would stay on the root window once
    // the box has gone: it goes back where it was, usually to the window of
    // the program that already runs. A manager that ends while the box
    // shows leaves that to the box as well.
    const unsigned long before = KeyboardFocus::Holder();
    const unsigned long boxWindow = box->winId();
    // Before the program has rules of its own: a key held at another
    // start's box, as it goes, answers not this one; and with no manager,
    // at the first show or once the manager has ended, the box on top takes
    // the keyboard and hears the keys the pointer brings.
    std::optional<AnswerKey> answerKey;
    std::optional<FocusReturn> focusReturn;
    if (!Application::Instance()) {
        answerKey.emplace();
        focusReturn.emplace([box = QPointer<QMessageBox>(box)]() -> QWidget* { return box.data(); });
    }
    // A refused start's box stands over the running program's window, which
    // may map after it.
    std::optional<BoxOverRunning> overRunning;
    if (running) {
        overRunning.emplace(box, std::move(running), before);
    }
    box->exec();
    focusReturn.reset();
    if (overRunning) {
        // Other starts' boxes may still wait for the player, and whatever
        // the box stood over: it alone knows where the keys go.
        overRunning->PassKeysOn();
        return;
    }
    if (before && !WindowManager::IsRunning()) {
        const unsigned long now = KeyboardFocus::Holder();
        if (now == 0 || now == boxWindow) {
            // Another start's box, opened at the same moment as this one,
            // may still wait for the player: it answers first, as it would
            // under a manager.
            const unsigned long waiting = KeyboardFocus::DialogLike(before);
            KeyboardFocus::Give(waiting ? waiting : before);
        }
    }
}

void SetNoticeSinkForTest(NoticeSink sink)
{
    Sink() = std::move(sink);
}

} // namespace platform
