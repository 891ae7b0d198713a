/*
 * Tries two paths relative to the executable's folder, in order, unless a test folder is set,
 * which then alone decides; an empty string when none is a folder.
 */
#include "platform/ResourceFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString TestFolder;

} // namespace

QString ResourceFolder()
{
    if (!TestFolder.isEmpty()) {
        return QFileInfo(TestFolder).isDir() ? TestFolder : QString();
    }
    // Installed, the executable lies in <prefix>/bin.
    const QString executableDir = QCoreApplication::applicationDirPath();
    const QString besideExecutable = executableDir + QStringLiteral("/../Resources");
    const QString installed = executableDir + QStringLiteral("/../share/corvinel/Resources");
    for (const QString& folder : { besideExecutable, installed }) {
        if (QFileInfo(folder).isDir()) {
            // cleanPath folds the "..", so /opt/x/bin/../Resources becomes /opt/x/Resources.
            return QDir::cleanPath(folder);
        }
    }
    return QString();
}

void SetResourceFolderForTest(const QString& path)
{
    TestFolder = path;
}

} // namespace platform
