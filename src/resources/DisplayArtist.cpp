/*
 * Paints the playing field's larger pictures: banners, cleared plates, completion bands, the deal
 * map, the icon, the logo, the badges and the menu icons. Each public function makes its own image
 * with ArtTools::NewPicture and its own painter, so no state carries from one call to the next.
 * Shared helpers in the unnamed namespace build rounded plates, fill without antialiasing, place
 * the title, fan four cards, draw the crow and print a 3 x 5 pixel alphabet. DrawCrow and DrawFan
 * work in the icon's 32-unit square, and their callers scale the painter to fit.
 */
#include "resources/DisplayArtist.h"

#include "resources/ArtTools.h"
#include "resources/SuitShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor Gold(0xE8, 0xC0, 0x50), DeepGold(0x9A, 0x70, 0x10), Night(0x10, 0x18, 0x30);

// Builds a rounded rectangle with the same absolute radius on both axes. Plates that are inset
// elsewhere shrink the radius by the inset to keep the border even.
QPainterPath Plate(const QRectF& box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

// Shapes on transparent pictures are filled without antialiasing, so that no
// pale fringe of the white around them shows on a dark field.
void FillCrisp(QPainter& p, const QPainterPath& path, const QBrush& brush)
{
    // Saving and restoring gives the caller back its own antialiasing setting.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, brush);
    p.restore();
}

// Turns the title into a path at the origin and then places it with one transform. The path's
// centre is moved to the origin, mirrored there if asked, and moved to the box's centre, so a
// mirrored title stays centred.
void DrawTitle(QPainter& p, const QRectF& box, bool mirrored)
{
    QFont font = ArtTools::LatinFont(QStringLiteral("DejaVu Serif"), 46, true);
    font.setItalic(true);
    const QString title = QStringLiteral("Corvinel");
    ArtTools::RequireGlyphs(font, title);
    QPainterPath text;
    text.addText(0, 0, font, title);
    const QRectF bounds = text.boundingRect();
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    if (mirrored)
        t.scale(-1, 1);
    t.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath placed = t.map(text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The black copy, 2 pixels down and right, is painted first so that the gold fill lies over it
    // as a shadow.
    p.fillPath(placed.translated(2, 2), QColor(0, 0, 0));
    // The gradient runs over the box, not over the text's bounds, from pale gold at the top to
    // DeepGold at the bottom.
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xEC, 0xA8));
    fill.setColorAt(1, DeepGold);
    p.fillPath(placed, fill);
    p.restore();
}

// Fans four cards around the pivot at -30, -10, 10 and 30 degrees. Each card lies above the pivot,
// so the rotations spread their tops. The loop index also chooses each card's suit and its ink.
void DrawFan(QPainter& p, const QPointF& pivot, qreal scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate(pivot);
        p.rotate(-30 + 20 * k);
        // At scale 1 the card is 22 x 30, and its bottom edge is 12 units above the pivot.
        const QRectF card(-11 * scale, -42 * scale, 22 * scale, 30 * scale);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0xFE, 0xFE, 0xFE));
        p.drawRoundedRect(card, 2.5, 2.5);
        const QColor ink = SuitShape::IsRed(k) ? QColor(0xD0, 0x18, 0x2C) : QColor(0x1A, 0x1A, 0x1A);
        // The mark is inset 5 at the sides and 8 at the top and bottom, which gives 12 x 14 at
        // scale 1.
        p.fillPath(SuitShape::Path(k, card.adjusted(5 * scale, 8 * scale, -5 * scale, -8 * scale)), ink);
        p.restore();
    }
    p.restore();
}

// The crow of the program's icon, in the icon's 32-unit square.
void DrawCrow(QPainter& p)
{
    // Body and head are two ellipses. They are joined with the tail into one dark fill, while the
    // beak is filled apart in a lighter brown.
    QPainterPath bird;
    bird.addEllipse(QPointF(17, 9), 6.5, 4.2);
    bird.addEllipse(QPointF(22.5, 6), 3.2, 3.0);
    QPainterPath beak;
    beak.moveTo(25, 5);
    beak.lineTo(30, 6.5);
    beak.lineTo(25, 7.5);
    beak.closeSubpath();
    QPainterPath tail;
    tail.moveTo(11.5, 8);
    tail.lineTo(4, 12.5);
    tail.lineTo(12, 11.5);
    tail.closeSubpath();
    // Saving and restoring undoes the pen and brush set for the yellow eye.
    p.save();
    p.fillPath(bird.united(tail), QColor(0x10, 0x10, 0x14));
    p.fillPath(beak, QColor(0x50, 0x48, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.drawEllipse(QPointF(23.4, 5.4), 0.8, 0.8);
    p.restore();
}

// Draws one pixel for each 'X' in a glyph's rows and moves 4 pixels right for each character. A
// character not in the table leaves a blank of the same width. Three characters from x 2 take
// pixels 2..13 of a 16-wide badge.
void DrawBadgeText(QPainter& p, int x, int y, const char* text, QColor ink)
{
    // A 3 x 5 pixel alphabet for the 16 x 8 badges.
    struct Glyph {
        char c;
        const char* rows[5];
    };
    static const Glyph glyphs[] = {
        { 'L', { "X..", "X..", "X..", "X..", "XXX" } },
        { 'N', { "X.X", "XXX", "XXX", "X.X", "X.X" } },
        { 'X', { "X.X", "X.X", ".X.", "X.X", "X.X" } },
        { 'Q', { "XXX", "X.X", "X.X", "XXX", "..X" } },
        { 'T', { "XXX", ".X.", ".X.", ".X.", ".X." } },
        { '6', { "XXX", "X..", "XXX", "X.X", "XXX" } },
        { 'M', { "X.X", "XXX", "XXX", "X.X", "X.X" } },
        { 'C', { "XXX", "X..", "X..", "X..", "XXX" } },
        { 'P', { "XXX", "X.X", "XXX", "X..", "X.." } },
        { '8', { "XXX", "X.X", "XXX", "X.X", "XXX" } },
        { 'K', { "X.X", "XX.", "X..", "XX.", "X.X" } },
        { 'W', { "X.X", "X.X", "XXX", "XXX", "X.X" } },
        { 'I', { "XXX", ".X.", ".X.", ".X.", "XXX" } },
        { '3', { "XXX", "..X", ".XX", "..X", "XXX" } },
        { '2', { "XXX", "..X", "XXX", "X..", "XXX" } },
    };
    // Here x moves on even when no glyph matched, so unknown characters keep their place.
    for (; *text; ++text, x += 4) {
        for (const Glyph& g : glyphs) {
            if (g.c != *text)
                continue;
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (g.rows[row][col] == 'X')
                        p.fillRect(x + col, y + row, 1, 1, ink);
                }
            }
        }
    }
}
}

QImage DisplayArtist::Banner(int which)
{
    // Picture 2 is only an overlay. Pictures 0 and 1 share the frame, the fans and the title, but
    // only picture 0 mirrors its title and adds the line under it.
    if (which == 2) {
        // Drawn over the first banner, centred the same way: a ribbon with
        // the subtitle and the four marks. White around it is transparent.
        QImage image = ArtTools::NewPicture(BannerWidth, BannerHeight);
        QPainter p(&image);
        // The ribbon spans x 40..360, so it is centred on the 400-pixel width.
        const QRectF ribbon(40, 98, 320, 34);
        FillCrisp(p, Plate(ribbon, 6), QColor(0x6A, 0x10, 0x1C));
        // The lighter inner plate, inset 2, leaves a 2-pixel dark border. Its radius drops from 6
        // to 5 so the border's corners stay even.
        FillCrisp(p, Plate(ribbon.adjusted(2, 2, -2, -2), 5), QColor(0x8E, 0x18, 0x28));
        p.setRenderHint(QPainter::Antialiasing, true);
        QFont font = ArtTools::JapaneseFont(17, true);
        // Taking one pixel off the bottom raises the text's centre by half a pixel.
        ArtTools::DrawCentredText(p, ribbon.adjusted(0, 0, 0, -1), font, QColor(0xFF, 0xF0, 0xC8),
            QString::fromUtf8("カード ソリティア コレクション"));
        return image;
    }
    QImage image = ArtTools::NewPicture(BannerWidth, BannerHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient back(0, 0, 0, BannerHeight);
    back.setColorAt(0, QColor(0x14, 0x3A, 0x28));
    back.setColorAt(1, QColor(0x06, 0x18, 0x10));
    p.fillRect(image.rect(), back);
    p.setPen(QPen(Gold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, BannerWidth - 8, BannerHeight - 8), 8, 8);
    p.setPen(QPen(DeepGold, 1));
    // The 0.5 offsets put the 1-pixel line on pixel centres, so it stays sharp inside the 2-pixel
    // outer border.
    p.drawRoundedRect(QRectF(9.5, 9.5, BannerWidth - 19, BannerHeight - 19), 6, 6);
    // The pivots at x 62 and 338 are mirror images about the banner's centre, and the title box at
    // x 100..300 sits between them.
    DrawFan(p, QPointF(62, 96), 1.0);
    DrawFan(p, QPointF(BannerWidth - 62, 96), 1.0);
    DrawTitle(p, QRectF(100, 22, 200, 64), which == 0);
    if (which == 0) {
        QFont font = ArtTools::JapaneseFont(12);
        ArtTools::DrawCentredText(
            p, QRectF(100, 76, 200, 18), font, Gold, QString::fromUtf8("今日は何の日？"));
    }
    return image;
}

QImage DisplayArtist::ClearShape()
{
    QImage image = ArtTools::NewPicture(ClearWidth, ClearHeight);
    QPainter p(&image);
    // This black plate has the same size and corner radius as the outer plate of Cleared, so it
    // matches that plate's outline.
    FillCrisp(p, Plate(QRectF(0, 0, ClearWidth, ClearHeight), 14), Qt::black);
    return image;
}

QImage DisplayArtist::Cleared(bool gold)
{
    QImage image = ArtTools::NewPicture(ClearWidth, ClearHeight);
    QPainter p(&image);
    const QRectF box(0, 0, ClearWidth, ClearHeight);
    QLinearGradient metal(0, 0, 0, ClearHeight);
    if (gold) {
        metal.setColorAt(0, QColor(0xFF, 0xE8, 0x90));
        metal.setColorAt(0.45, QColor(0xE0, 0xA8, 0x30));
        metal.setColorAt(1, QColor(0x8A, 0x5A, 0x08));
    } else {
        metal.setColorAt(0, QColor(0xF4, 0xF6, 0xF8));
        metal.setColorAt(0.45, QColor(0xB8, 0xC0, 0xC8));
        metal.setColorAt(1, QColor(0x5E, 0x66, 0x70));
    }
    const QColor rim = gold ? QColor(0x6A, 0x44, 0x00) : QColor(0x40, 0x48, 0x52);
    // The metal plate is inset 3 and its radius drops from 14 to 11, leaving an even 3-pixel rim
    // of the darker colour.
    FillCrisp(p, Plate(box, 14), rim);
    FillCrisp(p, Plate(box.adjusted(3, 3, -3, -3), 11), metal);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(rim, 1));
    p.setBrush(Qt::NoBrush);
    // The engraved line is inset 7.5 so that its 1-pixel pen falls on whole pixels.
    p.drawRoundedRect(box.adjusted(7.5, 7.5, -7.5, -7.5), 8, 8);
    QFont font = ArtTools::JapaneseFont(34, true);
    const QString text = QString::fromUtf8("クリア！");
    ArtTools::RequireGlyphs(font, text);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    const QRectF bounds = glyphs.boundingRect();
    // Moving the path by the difference of the two centres centres the text on the plate, whatever
    // the font's metrics.
    glyphs.translate(box.center() - bounds.center());
    p.fillPath(glyphs.translated(1.5, 1.5), gold ? QColor(0x5A, 0x38, 0x00) : QColor(0x30, 0x36, 0x40));
    p.fillPath(glyphs, gold ? QColor(0x8E, 0x10, 0x18) : QColor(0x10, 0x2A, 0x6A));
    // The painter must end here, because the next step works on the image's pixels directly.
    p.end();
    // This is limited to the metal inside the 3-pixel rim.
    ArtTools::SoftenWhite(image, QRect(3, 3, ClearWidth - 6, ClearHeight - 6));
    return image;
}

QImage DisplayArtist::FcMaster()
{
    // Each game type gets its own 40-pixel band, so the picture is 300 x 280.
    QImage image = ArtTools::NewPicture(MasterWidth, MasterBand * GameTypes);
    QPainter p(&image);
    QFont font = ArtTools::JapaneseFont(17, true);
    for (int type = 0; type < GameTypes; ++type) {
        // The ribbon leaves 10 pixels at the sides and 5 above and below. For type 2 it spans y
        // 85..115.
        const QRectF ribbon(10, MasterBand * type + 5, MasterWidth - 20, MasterBand - 10);
        FillCrisp(p, Plate(ribbon, 8), DeepGold);
        FillCrisp(p, Plate(ribbon.adjusted(2, 2, -2, -2), 6), QColor(0x30, 0x10, 0x40));
        p.setRenderHint(QPainter::Antialiasing, true);
        ArtTools::DrawCentredText(
            p, ribbon, font, Gold, QString::fromUtf8("%1 完全制覇").arg(ArtTools::GameTypeName(type)));
    }
    return image;
}

QImage DisplayArtist::MapBack()
{
    QImage image = ArtTools::NewPicture(MapWidth, MapHeight);
    QPainter p(&image);
    QLinearGradient back(0, 0, 0, MapHeight);
    back.setColorAt(0, QColor(0x3A, 0x44, 0x54));
    back.setColorAt(1, QColor(0x22, 0x28, 0x34));
    p.fillRect(image.rect(), back);
    // Sunken frames around the overview, the page strip and the page view.
    const QRect areas[3] = { QRect(6, 6, 100, 320), QRect(108, 6, 35, 320), QRect(145, 6, 399, 319) };
    for (const QRect& area : areas) {
        p.fillRect(area.adjusted(-1, -1, 1, 1), QColor(0x10, 0x14, 0x1C));
        p.fillRect(area.adjusted(0, 0, 1, 1), QColor(0x70, 0x7A, 0x8A));
    }
    // Deals never played show this paper colour in the overview.
    p.fillRect(areas[0], QColor(0xF4, 0xF0, 0xE0));
    p.fillRect(areas[2], QColor(0xFF, 0xFF, 0xCC));
    return image;
}

QImage DisplayArtist::MapZoom()
{
    // Five cells of 35 side by side make a picture 175 x 320.
    QImage image = ArtTools::NewPicture(ZoomCell * ZoomCells, ZoomHeight);
    QPainter p(&image);
    QFont font = ArtTools::LatinFont(QStringLiteral("DejaVu Sans"), 14, true);
    for (int cell = 0; cell < ZoomCells; ++cell) {
        const int x0 = ZoomCell * cell;
        p.fillRect(QRect(x0, 0, ZoomCell, ZoomHeight), QColor(0x2A, 0x30, 0x3C));
        // One segment per deal page, level with its quarter of the overview.
        for (int page = 1; page <= 4; ++page) {
            // Segments start every 80 pixels and are 76 tall, so page 1 covers y 2..77 and page 4
            // covers y 242..317, with 4 pixels between them.
            const QRect segment(x0 + 2, 80 * (page - 1) + 2, ZoomCell - 4, 76);
            // Cell k lights page k. Cell 0 lights no page, because pages count from 1, and it gets
            // the "i" instead.
            const bool shown = page == cell;
            p.fillRect(segment, shown ? QColor(0xE8, 0xC0, 0x50) : QColor(0x4A, 0x52, 0x60));
            p.setRenderHint(QPainter::Antialiasing, true);
            ArtTools::DrawCentredText(p, segment, font,
                shown ? QColor(0x20, 0x18, 0x08) : QColor(0x9A, 0xA2, 0xB0), QString::number(page));
            if (shown) {
                QPainterPath arrow;
                // The arrowhead, 6 wide and 12 tall, points right at the cell's right edge beside
                // the lit segment.
                arrow.moveTo(x0 + ZoomCell - 3, segment.center().y());
                arrow.lineTo(x0 + ZoomCell - 9, segment.center().y() - 6);
                arrow.lineTo(x0 + ZoomCell - 9, segment.center().y() + 6);
                arrow.closeSubpath();
                p.fillPath(arrow, QColor(0x20, 0x18, 0x08));
            }
        }
        if (cell == 0) {
            // The information page: a small "i" over every segment.
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE8, 0xC0, 0x50));
            // x0 + 17.5 is the middle of the 35-pixel cell.
            p.drawEllipse(QPointF(x0 + 17.5, 14), 9, 9);
            ArtTools::DrawCentredText(
                p, QRectF(x0 + 8, 5, 19, 18), font, QColor(0x20, 0x18, 0x08), QStringLiteral("i"));
        }
    }
    return image;
}

QImage DisplayArtist::AppIcon(int size)
{
    QImage image = ArtTools::NewPicture(size, size, QColor(0x1E, 0x5A, 0x3A));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling by size/32 lets the whole icon be drawn in 32-unit coordinates. For size 256 the
    // factor is 8, so the picture is drawn at full size rather than enlarged from 32 pixels.
    p.scale(size / 32.0, size / 32.0);
    // The pivot lies 2 units below the bottom edge. At scale 0.62 each card spans about y 8..27
    // before it is rotated.
    DrawFan(p, QPointF(16, 34), 0.62);
    DrawCrow(p);
    return image;
}

// The program's own mark: the crow of the icon perched on one card, in a
// round seal of the icon's green.
QImage DisplayArtist::MakerLogo()
{
    QImage image = ArtTools::NewPicture(32, 32, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x1E, 0x5A, 0x3A), 2.5));
    p.setBrush(QColor(0xF6, 0xF0, 0xDC));
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    p.setPen(QPen(QColor(0xC8, 0xA0, 0x30), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 12.2, 12.2);
    const QRectF card(10.5, 13.5, 11, 14);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xFE, 0xFE, 0xFE));
    p.drawRoundedRect(card, 1.5, 1.5);
    p.fillPath(SuitShape::Path(0, card.adjusted(2.5, 3, -2.5, -3)), QColor(0x1A, 0x1A, 0x1A));
    // The crow shrinks to 0.72 of its size and moves 4.2 units, so its body centre at (17, 9)
    // lands near (16.4, 10.7), just above the card's top at 13.5.
    p.translate(4.2, 4.2);
    p.scale(0.72, 0.72);
    DrawCrow(p);
    return image;
}

QImage DisplayArtist::TargetSystem()
{
    // Five 16 x 8 badges stacked; the about box shows the last, at (0, 32).
    QImage image = ArtTools::NewPicture(16, 40);
    QPainter p(&image);
    struct Badge {
        QColor back, ink;
        const char* text;
    };
    const Badge badges[5] = { { QColor(0x60, 0x60, 0x60), QColor(0xF0, 0xF0, 0xF0), "M8K" },
        { QColor(0x30, 0x50, 0x90), QColor(0xF0, 0xF0, 0xF0), "PPC" },
        { QColor(0x80, 0x30, 0x30), QColor(0xF0, 0xF0, 0xF0), "W32" },
        { QColor(0x40, 0x70, 0x40), QColor(0xF0, 0xF0, 0xF0), "QT6" },
        { QColor(0x20, 0x20, 0x28), QColor(0xF8, 0xC8, 0x30), "LNX" } };
    for (int k = 0; k < 5; ++k) {
        p.fillRect(QRect(0, 8 * k, 16, 8), badges[k].back);
        // The 5-pixel glyphs start one pixel into each 8-pixel band, which leaves two spare rows
        // below them.
        DrawBadgeText(p, 2, 8 * k + 1, badges[k].text, badges[k].ink);
    }
    return image;
}

QImage DisplayArtist::ColourIcon(int preset)
{
    static const QRgb colours[8]
        = { 0, 0x005000, 0x006600, 0x003399, 0x663300, 0x660033, 0xBBCC66, 0xCCBB66 };
    // The corners outside the rounded square stay fully transparent.
    QImage image = ArtTools::NewPicture(16, 16, QColor(0, 0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    // A preset outside 1..7, such as 0 or 8, gets colours[1]. QColor built from a QRgb ignores
    // that word's alpha, so every colour is opaque.
    p.setBrush(QColor(colours[preset < 1 || preset > 7 ? 1 : preset]));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    return image;
}

QImage DisplayArtist::SpeedIcon(int speed)
{
    QImage image = ArtTools::NewPicture(16, 16, QColor(0, 0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(0x30, 0x40, 0x60);
    if (speed == 0) {
        // No flight: a card that simply lands.
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(QRectF(4.5, 2.5, 7, 11), 1.5, 1.5);
        return image;
    }
    for (int k = 0; k < speed; ++k) {
        // One chevron is centred at x 5..11. Two chevrons start at x 2 and x 8, side by side.
        const qreal x = speed == 1 ? 5 : 2 + 6 * k;
        QPainterPath chevron;
        chevron.moveTo(x, 3);
        chevron.lineTo(x + 6, 8);
        chevron.lineTo(x, 13);
        // The point moved back to x + 2.5 cuts the notch that turns the triangle into a chevron.
        chevron.lineTo(x + 2.5, 8);
        chevron.closeSubpath();
        p.fillPath(chevron, ink);
    }
    return image;
}
