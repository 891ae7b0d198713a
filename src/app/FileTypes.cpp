/*
 * Holds the preferences file type (type PREF, creator Kvtn), which _Initialize makes and PrefsData
 * returns.
 */
#include "app/FileTypes.h"

#include <memory>

namespace {
std::unique_ptr<FileTypes::FileType> prefsData;
}

void FileTypes::_Initialize()
{
    prefsData = std::make_unique<FileType>(FileType {
        QStringLiteral("PrefsData"), QString(), QByteArrayLiteral("PREF"), QByteArrayLiteral("Kvtn") });
}

const FileTypes::FileType* FileTypes::PrefsData()
{
    return prefsData.get();
}
