/*
 * Writes the fixture pictures once into a temporary folder kept for the whole run and points the
 * resource folder at it. For each of three designs it draws a card sheet and a mark sheet, plus
 * one outline picture. It paints them in the colours the functions here return, so tests can
 * predict every drawn pixel.
 */
#include "CardFixture.h"

#include "platform/ResourceFolder.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

namespace cardfixture {

QRgb FaceColor(int design, int mark, int number)
{
    // Every channel steps with its own index, so each (design, mark, number) gets its own colour:
    // (1, 2, 3) gives (90, 130, 55). The mask drops the alpha byte that qRgb sets.
    return qRgb(20 + 70 * design, 10 + 60 * mark, 10 + 15 * number) & 0xFFFFFF;
}
QRgb BackLeftColor(int design)
{
    return qRgb(200, 30 + 40 * design, 5) & 0xFFFFFF;
}
QRgb BackRightColor(int design)
{
    return qRgb(5, 30 + 40 * design, 200) & 0xFFFFFF;
}
QRgb OutlineColor(bool light)
{
    return (light ? qRgb(90, 90, 90) : qRgb(230, 230, 20)) & 0xFFFFFF;
}
QRgb MarkColor(int design, bool light, int markIndex)
{
    return qRgb(light ? 40 : 180, 20 * markIndex + 5, 30 + 60 * design) & 0xFFFFFF;
}

namespace {

void Save(const QImage& image, const QString& folder, const char* name)
{
    image.save(folder + "/" + name + ".png");
}

void WriteFixtures(const QString& folder)
{
    for (int design = 0; design < 3; ++design) {
        // 13 columns of 48 x 64 faces by 4 rows fill x 0 to 623. The back sits at x 624 to 669, y
        // 192 to 255, and the rest keeps the (1, 2, 3) background.
        QImage sheet(670, 256, QImage::Format_RGB32);
        sheet.fill(qRgb(1, 2, 3));
        QPainter p(&sheet);
        for (int mark = 0; mark < 4; ++mark) {
            for (int number = 0; number < 13; ++number) {
                p.fillRect(48 * number, 64 * mark, 48, 64, QColor(FaceColor(design, mark, number)));
            }
        }
        p.fillRect(624, 192, 23, 64, QColor(BackLeftColor(design)));
        p.fillRect(647, 192, 23, 64, QColor(BackRightColor(design)));
        p.end();
        Save(sheet, folder, ("CardsPict" + std::to_string(design)).c_str());

        // Not filled first, because two columns and eight rows of 21 cover all 42 x 168 pixels;
        // light marks go on the left.
        QImage marks(42, 168, QImage::Format_RGB32);
        for (int index = 0; index < 8; ++index) {
            for (int light = 0; light < 2; ++light) {
                QPainter m(&marks);
                m.fillRect(light ? 0 : 21, 21 * index, 21, 21, QColor(MarkColor(design, light, index)));
            }
        }
        Save(marks, folder, ("BlankMarkPict" + std::to_string(design)).c_str());
    }
    QImage outline(95, 63, QImage::Format_RGB32);
    outline.fill(qRgb(255, 255, 255));
    QPainter o(&outline);
    o.fillRect(0, 0, 47, 63, QColor(OutlineColor(true)));
    // Column 47 stays white between the light and dark outlines.
    o.fillRect(48, 0, 47, 63, QColor(OutlineColor(false)));
    o.end();
    Save(outline, folder, "BlankCardPict");
}

} // namespace

void UseFixtureResources()
{
    // Static so the files outlive every test and are written only once. The folder is re-pointed
    // on each call because tests redirect it in between.
    static QTemporaryDir folder;
    static bool written = false;
    if (!written) {
        WriteFixtures(folder.path());
        written = true;
    }
    platform::SetResourceFolderForTest(folder.path());
}

} // namespace cardfixture
