/*
 * Turns a folder tree into one string, so that a test can tell whether anything under it changed.
 * Each entry the iterator finds, hidden and system ones included, is read with lstat and written
 * as one line: its relative name, owner and group, octal mode, size, modification and change times
 * in nanoseconds, and its contents or link target in hex. The lines are sorted, so the iteration
 * order does not affect the result.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <sys/stat.h>

// Everything below top, never through a link: names, owners, modes, sizes,
// times and contents, a line each, to compare as a whole. The times of the
// names given are left out.
inline std::string FolderSnapshot(const QString& top, const QStringList& timesAside = {})
{
    QStringList entries;
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(top.size() + 1);
        struct stat info;
        // lstat describes a link itself rather than its target. An entry that disappears between
        // listing and lstat is still recorded, as "gone".
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            entries << name + " gone";
            continue;
        }
        const auto at = [](const timespec& time) {
            return QString::number(qint64(time.tv_sec) * 1000000000 + time.tv_nsec);
        };
        // A name in timesAside keeps its line, but with both time fields empty.
        const bool times = !timesAside.contains(name);
        QByteArray content;
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        } else if (S_ISLNK(info.st_mode)) {
            content = QFile::encodeName(QFile::symLinkTarget(path));
        }
        entries << QStringLiteral("%1 %2:%3 %4 %5 %6 %7 %8")
                       .arg(name)
                       .arg(info.st_uid)
                       .arg(info.st_gid)
                       .arg(info.st_mode, 0, 8)
                       .arg(info.st_size)
                       .arg(times ? at(info.st_mtim) : QString())
                       .arg(times ? at(info.st_ctim) : QString())
                       .arg(QString::fromLatin1(content.toHex()));
    }
    // Sorting makes the lines independent of the order the directory is read in.
    entries.sort();
    return entries.join(QLatin1Char('\n')).toStdString();
}
