#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: a preferences folder of their own, emptied
// before each input, and a plain stop when a promise is broken, so that
// libFuzzer keeps the input that broke it.
// The targets' own checks walk every deal; left out of the coverage
// instrumentation, they cost no more than the code they check.
#define CORVINEL_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

namespace FuzzHome {

// Points XDG_CONFIG_HOME at a fresh folder (in memory where /dev/shm exists,
// so that the saves' syncs cost nothing) and starts the offscreen platform.
void Initialize(int* argc, char*** argv);
// Removes every file of the preferences folder.
void Clear();
// Writes a file of the preferences folder, whole.
void Write(const QString& name, const uint8_t* data, size_t size);
QByteArray Read(const QString& name);

[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void Expect(bool holds, const char* what)
{
    if (!holds) {
        Broken(what);
    }
}

} // namespace FuzzHome
