#pragma once

#include <QTemporaryDir>

#include <cstdlib>

// What a test program sets before it makes its QApplication: the headless
// platform (`always`, or unless the environment names another) and, when the
// environment names none, a runtime folder of its own, which Qt wants.
inline void PrepareTestEnvironment(const QTemporaryDir& runtimeDir, bool always = false)
{
    setenv("QT_QPA_PLATFORM", "offscreen", always ? 1 : 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
    }
}
