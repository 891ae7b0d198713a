#include "platform/QtTranslation.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <optional>

// Tests run headless; discovery runs this binary at build time too, so the
// platform is chosen here and not only by CTest's environment.
int main(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    PrepareTestEnvironment(runtimeDir);
    // Qt set up as the program sets it up.
    auto japanese = std::make_optional<platform::JapaneseLocale>();
    QApplication app(argc, argv);
    japanese.reset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
