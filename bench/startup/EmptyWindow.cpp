// The yardstick for start-up: a bare Qt Widgets window with the program's
// menu bar titles and its content size, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    for (const char* title : { "ファイル", "編集", "ゲーム", "help" }) {
        window.menuBar()->addMenu(QString::fromUtf8(title));
    }
    auto* content = new QWidget(&window);
    content->setFixedSize(600, 430);
    window.setCentralWidget(content);
    window.show();
    return QApplication::exec();
}
