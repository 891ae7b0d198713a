#pragma once

#include <QCursor>
#include <QString>

#include <memory>

namespace platform {

// The cursor of the given resource number from the application's resource
// data (":/cursors/<number>.png", its hot spot in the picture's "HotSpot"
// text as "x,y"); nullptr when there is no such cursor.
std::unique_ptr<QCursor> LoadResourceCursor(int number);

// Reads cursors from another folder or resource prefix; empty restores.
void SetResourceCursorFolderForTest(const QString& folder);

} // namespace platform
