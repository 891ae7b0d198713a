/*
 * Checks that the badge takes its 16 x 8 size and its image from the cell of TargetSystemPict
 * whose top-left corner is at (0, 32).
 */
#include "app/TargetSystemDisplay.h"

#include "app/ResourceCatalogue.h"
#include "platform/ResourceFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

TEST(TargetSystemDisplay, ShowsTheCellAtZeroThirtyTwoOfItsPicture)
{
    // A 32 x 48 picture whose cells of 16 x 8 each have their own colour;
    // the badge's cell is green with a red top-left pixel.
    QTemporaryDir folder;
    QImage sheet(32, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Red steps by 100 per 16-pixel column and blue by 40 per 8-pixel row, so the cell
            // beside the badge's is (100, 0, 160) and any stray pixel from a neighbour shows.
            sheet.setPixel(x, y, qRgb(x / 16 * 100, 0, y / 8 * 40));
        }
    }
    for (int y = 32; y < 40; ++y) {
        for (int x = 0; x < 16; ++x) {
            sheet.setPixel(x, y, qRgb(0, 200, 0));
        }
    }
    sheet.setPixel(0, 32, qRgb(255, 0, 0));
    ASSERT_TRUE(sheet.save(folder.filePath(QStringLiteral("TargetSystemPict.png"))));
    platform::SetResourceFolderForTest(folder.path());
    ResetResourceCatalogueForTest();

    TargetSystemDisplay badge;
    ASSERT_EQ(badge.size(), QSize(16, 8));
    QImage shown(16, 8, QImage::Format_RGB32);
    shown.fill(Qt::white);
    badge.render(&shown);
    // The red corner catches a shifted or flipped cell, and the green corners show that the whole
    // cell fills the badge.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
    for (QPoint at : { QPoint(1, 0), QPoint(15, 0), QPoint(0, 7), QPoint(15, 7) }) {
        EXPECT_EQ(shown.pixel(at), qRgb(0, 200, 0)) << at.x() << "," << at.y();
    }

    ResetResourceCatalogueForTest();
    platform::SetResourceFolderForTest(QString());
}
