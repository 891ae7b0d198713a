/*
 * Lays out the named pictures of a resource folder on one dark sheet and labels each with its
 * name. It works in two passes. The first pass loads and prepares each image, then gives it a
 * position in rows that wrap at the sheet width, which fixes the sheet's height. The second pass
 * paints a checker under each image, then the image, then its name in a strip above it. A file
 * that cannot be loaded still gets a slot, filled with a 40 x 20 magenta picture.
 */
#include "resources/ContactSheet.h"

#include "resources/ArtTools.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

QImage ContactSheet::Compose(
    const QString& folder, const QStringList& names, const QStringList& transparent, int zoom)
{
    // Only the sheet width grows with zoom; the gap and the label strip stay fixed. With zoom 2
    // the rows wrap at 2800 pixels.
    const int sheetWidth = 1400 * zoom, gap = 8, label = 14;
    struct Placed {
        QString name;
        QImage image;
        QPoint at;
    };
    QList<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const QString& name : names) {
        QImage image(QDir(folder).filePath(name + QStringLiteral(".png")));
        if (image.isNull())
            image = ArtTools::NewPicture(40, 20, Qt::magenta);
        // ARGB32 lets each scan line be read as QRgb words and gives every pixel an alpha that can
        // be set.
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (transparent.contains(name)) {
            for (int py = 0; py < image.height(); ++py) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
                for (int px = 0; px < image.width(); ++px) {
                    // Only the colour bits are compared, so a white pixel of any alpha becomes 0,
                    // which is fully transparent.
                    if ((line[px] & 0xFFFFFF) == 0xFFFFFF)
                        line[px] = 0;
                }
            }
        }
        // QImage::scaled by default uses fast, nearest-pixel scaling, so zoomed pixels stay sharp
        // blocks.
        image = image.scaled(image.size() * zoom);
        // Each slot is at least 120 pixels wide so that the name has room. A 40-pixel image still
        // takes 120 + 8.
        const int w = std::max(image.width(), 120);
        if (x + w > sheetWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.append({ name, image, QPoint(x, y) });
        x += w + gap;
        // The row height counts the label strip above the image, so the next row starts below the
        // tallest labelled slot.
        rowHeight = std::max(rowHeight, image.height() + label);
    }
    // The height is known only here, after the last row has been placed.
    QImage sheet = ArtTools::NewPicture(sheetWidth, y + rowHeight + gap, QColor(0x30, 0x30, 0x30));
    QPainter p(&sheet);
    p.setFont(ArtTools::LatinFont(QStringLiteral("DejaVu Sans"), 11));
    for (const Placed& item : placed) {
        const QRect area(item.at + QPoint(0, label), item.image.size());
        // Checker behind, so that transparency shows.
        for (int cy = area.top(); cy <= area.bottom(); cy += 8) {
            for (int cx = area.left(); cx <= area.right(); cx += 8) {
                // Parity is counted from the area's corner, so every picture's checker starts with
                // the same colour.
                const bool odd = ((cx - area.left()) / 8 + (cy - area.top()) / 8) % 2;
                // The intersection clips the last squares of a row or column to the picture.
                p.fillRect(QRect(cx, cy, 8, 8).intersected(area),
                    odd ? QColor(0x3C, 0x7A, 0x50) : QColor(0x2A, 0x5C, 0x3A));
            }
        }
        p.drawImage(area.topLeft(), item.image);
        p.setPen(QColor(0xF0, 0xF0, 0xF0));
        // The baseline is 11 pixels below the slot's top, inside the 14-pixel label strip.
        p.drawText(item.at + QPoint(0, label - 3), item.name);
    }
    return sheet;
}
