#include "platform/ResourceCursor.h"

#include <QImage>
#include <QPixmap>
#include <QStringList>

namespace platform {

namespace {

QString TestFolder;

} // namespace

std::unique_ptr<QCursor> LoadResourceCursor(int number)
{
    const QString folder = TestFolder.isEmpty() ? QStringLiteral(":/cursors") : TestFolder;
    QImage image;
    if (!image.load(QStringLiteral("%1/%2.png").arg(folder).arg(number)) || image.isNull()) {
        return nullptr;
    }
    // A hot spot that is missing, garbled or outside the picture becomes the
    // top-left corner rather than a failure.
    int hotX = 0;
    int hotY = 0;
    const QStringList parts = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool okX = false;
        bool okY = false;
        const int x = parts[0].trimmed().toInt(&okX);
        const int y = parts[1].trimmed().toInt(&okY);
        if (okX && okY && image.valid(x, y)) {
            hotX = x;
            hotY = y;
        }
    }
    return std::make_unique<QCursor>(QPixmap::fromImage(image), hotX, hotY);
}

void SetResourceCursorFolderForTest(const QString& folder)
{
    TestFolder = folder;
}

} // namespace platform
