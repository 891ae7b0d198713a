#pragma once

#include <QByteArray>
#include <QString>

// The program's set of file types: one, the preferences files. Nothing
// reads it back; the preferences store marks each file it writes itself.
class FileTypes {
public:
    struct FileType {
        QString name;
        QString extensions;
        QByteArray type;
        QByteArray creator;
    };

    static void _Initialize();
    // nullptr until _Initialize has run.
    static const FileType* PrefsData();
};
