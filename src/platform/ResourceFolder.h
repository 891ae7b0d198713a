#pragma once

#include <QString>

namespace platform {

// The application's resource folder: <exe dir>/../Resources, else
// <prefix>/share/corvinel/Resources, the first that exists; an empty string
// when neither does.
QString ResourceFolder();

// Puts another folder in its place; an empty string restores the real one.
void SetResourceFolderForTest(const QString& path);

} // namespace platform
