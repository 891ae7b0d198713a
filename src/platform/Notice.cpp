#include "platform/Notice.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
NoticeSink& Sink()
{
    static NoticeSink sink;
    return sink;
}

QMessageBox* MakeBox(const QString& text, QWidget* parent)
{
    auto* box
        = new QMessageBox(QMessageBox::Warning, QStringLiteral("Corvinel"), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

// Without a widget application (command-line tools) there is nobody to show a box to.
bool CanShowBoxes()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void ShowNotice(const QString& text, QWidget* parent)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    if (!CanShowBoxes()) {
        qWarning("%s", qPrintable(text));
        return;
    }
    MakeBox(text, parent)->open();
}

void ShowNoticeAndWait(const QString& text)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    if (!CanShowBoxes()) {
        qWarning("%s", qPrintable(text));
        return;
    }
    MakeBox(text, nullptr)->exec();
}

void SetNoticeSinkForTest(NoticeSink sink)
{
    Sink() = std::move(sink);
}

} // namespace platform
