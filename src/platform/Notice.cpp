#include "platform/Notice.h"

#include "platform/Application.h"
#include "platform/QtTranslation.h"
#include "platform/WindowBase.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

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
                box->open();
            }
        });
        return;
    }
    if (QMessageBox* box = MakeBox(text, parent)) {
        box->open();
    }
}

void ShowNoticeAndWait(const QString& text)
{
    if (QMessageBox* box = MakeBox(text, nullptr)) {
        box->exec();
    }
}

void SetNoticeSinkForTest(NoticeSink sink)
{
    Sink() = std::move(sink);
}

} // namespace platform
