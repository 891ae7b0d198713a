#include "windows/AboutWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>

namespace {
QPointer<AboutWindow> theAboutWindow;
}

AboutWindow::AboutWindow()
{
    setWindowTitle(QStringLiteral("Corvinelについて"));
    setFixedSize(200, 140);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* name = new QLabel(QStringLiteral("Corvinel"), this);
    name->setGeometry(10, 20, 180, 20);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
}

AboutWindow* AboutWindow::Instance()
{
    if (!theAboutWindow) {
        theAboutWindow = new AboutWindow();
    }
    return theAboutWindow;
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    close();
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}
