#include "InstalledProgram.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Where each scenario left its pictures, and the plain closing line that CI reads.
class ClosingLine : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const QString folder
            = InstalledProgram::ShotsRoot() + "/" + InstalledProgram::FolderName(test.name());
        std::printf("e2e: %s %s in %.1f s; pictures in %s\n", test.result()->Passed() ? "passed" : "FAILED",
            test.name(), test.result()->elapsed_time() / 1000.0, qPrintable(folder));
        std::fflush(stdout);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::printf("e2e: screenshots in %s\n", qPrintable(InstalledProgram::ShotsRoot()));
        std::printf("e2e: %d passed, %d failed\n", unit.successful_test_count(), unit.failed_test_count());
        std::fflush(stdout);
    }
};

// The program's windows come and go while the driver looks at them: a window
// gone between listing and asking is a failed call, never the driver's end
// (Xlib's own handler exits, taking every later scenario with it).
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

// The suite itself needs no display for its own pictures and headless games;
// only the program it drives runs on the X server that DISPLAY names.
int main(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    PrepareTestEnvironment(runtimeDir, true);
    QApplication app(argc, argv);
    XSetErrorHandler(IgnoreXError);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClosingLine);
    return RUN_ALL_TESTS();
}
