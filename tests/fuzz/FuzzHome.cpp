/*
 * Gives each fuzz run a throwaway preferences folder. Initialize runs once first: it makes a fresh
 * temporary folder, points XDG_CONFIG_HOME at it and starts an offscreen Qt application. Clear
 * then empties the folder between inputs, and Write and Read put and fetch whole files in it by
 * name.
 */
#include "FuzzHome.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

namespace FuzzHome {

void Initialize(int* argc, char*** argv)
{
    const char* base = access("/dev/shm", W_OK) == 0
        ? "/dev/shm"
        : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    QByteArray pattern = QByteArray(base) + "/corvinel-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        Broken("no temporary folder");
    }
    setenv("XDG_CONFIG_HOME", pattern.constData(), 1);
    // Static so that the capture-less atexit lambda can still reach the path and remove the folder
    // when the process ends.
    static const QString folder = QString::fromLocal8Bit(pattern);
    std::atexit([] { QDir(folder).removeRecursively(); });
    // An overwrite flag of 0 keeps any platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Left alive to the end of the process, as the program's own.
    new QGuiApplication(*argc, *argv);
    Expect(platform::MakePreferencesFolder(), "the preferences folder can be made");
}

void Clear()
{
    QDir folder(platform::PreferencesFolder());
    // Hidden and System let dotfiles go too, and subfolders stay.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        folder.remove(name);
    }
}

void Write(const QString& name, const uint8_t* data, size_t size)
{
    QFile file(QDir(platform::PreferencesFolder()).filePath(name));
    // Truncate stops a shorter input from keeping the tail of an earlier one.
    Expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "a fuzz file can be written");
    Expect(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size))
            == static_cast<qint64>(size),
        "a fuzz file is written whole");
}

QByteArray Read(const QString& name)
{
    QFile file(QDir(platform::PreferencesFolder()).filePath(name));
    // A file that cannot be opened reads as empty bytes, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FuzzHome
