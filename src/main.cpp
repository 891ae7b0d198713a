#include "app/Startup.h"
#include "windows/InstallWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvinel"));
    InstallWindows();
    return _Main();
}
