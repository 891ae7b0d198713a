#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// Tests run headless; discovery runs this binary at build time too, so the
// platform is chosen here and not only by CTest's environment.
int main(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    PrepareTestEnvironment(runtimeDir);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
