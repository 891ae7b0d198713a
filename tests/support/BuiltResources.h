#pragma once

#include "app/ResourceCatalogue.h"
#include "platform/Picture.h"
#include "platform/ResourceFolder.h"

#include <QString>

// Points the catalogue at the pictures the build drew, for as long as it
// lives, and gives the folder that was in use back afterwards.
class BuiltResources {
public:
    BuiltResources()
        : ItsPrevious(platform::ResourceFolder())
    {
        platform::SetResourceFolderForTest(QStringLiteral(CORVINEL_RESOURCE_DIR));
        ResetResourceCatalogueForTest();
    }
    ~BuiltResources()
    {
        ResetResourceCatalogueForTest();
        platform::SetResourceFolderForTest(ItsPrevious);
    }
    BuiltResources(const BuiltResources&) = delete;
    BuiltResources& operator=(const BuiltResources&) = delete;

private:
    QString ItsPrevious;
};

// Whether the w x h area of shown at (x, y) holds the same pixels as the
// area of source at (sx, sy).
inline bool SameArea(const platform::Picture& shown, int x, int y, const platform::Picture& source, int sx,
    int sy, int w, int h)
{
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            if (shown.Pixel(x + dx, y + dy) != source.Pixel(sx + dx, sy + dy)) {
                return false;
            }
        }
    }
    return true;
}
