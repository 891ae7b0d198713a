// Paints pictures of the program to be looked at by eye; nothing here checks
// them, so these programs stay out of the test suite:
//   corvinel_game_shots FOLDER     dealt and played positions of two games
//   corvinel_dialog_shots FOLDER   every dialog over the running program
// They run headless unless QT_QPA_PLATFORM says otherwise; on a real display
// (QT_QPA_PLATFORM=xcb) the dialog shots also save the whole screen.
#include "ShotsFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {
QString folder;
}

const QString& ShotsFolder()
{
    return folder;
}

int main(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    PrepareTestEnvironment(runtimeDir);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
        return 1;
    }
    return RUN_ALL_TESTS();
}
