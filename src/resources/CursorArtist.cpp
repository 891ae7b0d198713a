/*
 * Draws each mouse cursor into a transparent 32 x 32 ARGB image with antialiasing, choosing the
 * shapes by resource number. Most shapes go through Outlined, which strokes a white halo first and
 * then fills the shape. The hand is drawn the other way round, with a dark outline and a light
 * fill. After drawing, Cursor asks HotSpot for the click point and stores it in the image as text.
 * Any number that no case names takes the default branch: the arrow with a star, and hot spot (1,
 * 1).
 */
#include "resources/CursorArtist.h"

#include "resources/ArtTools.h"
#include "resources/SuitShape.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// These are resource numbers 168..173. Clear is reached in both switches only through default.
constexpr int Spade = 168, Button = 169, Cross = 170, Nop = 171, Auto = 172, Clear = 173;

const QColor Ink(0x10, 0x10, 0x10), Halo(0xFF, 0xFF, 0xFF);

// Every shape gets a light halo so that it reads on any background.
void Outlined(QPainter& p, const QPainterPath& path, QColor fill)
{
    // Half of the 2.5 pen lies inside the path and is covered by the fill that follows. That
    // leaves about 1.25 pixels of halo outside the shape.
    p.strokePath(path, QPen(Halo, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, fill);
}

// The arrow's tip is at (1, 1), which is the hot spot of every cursor drawn with it.
QPainterPath Arrow()
{
    QPainterPath a;
    a.moveTo(1, 1);
    a.lineTo(1, 17);
    a.lineTo(5, 13);
    a.lineTo(8, 20);
    a.lineTo(10.5, 19);
    a.lineTo(7.5, 12);
    a.lineTo(13, 12);
    a.closeSubpath();
    return a;
}
}

QPoint CursorArtist::HotSpot(int number)
{
    switch (number) {
    case Spade:
        return { 1, 1 };
    case Button:
        // This is the fingertip: the finger's rounded rectangle runs from x 4.5 to 8.5 and starts
        // at y 1.
        return { 6, 1 };
    case Cross:
    case Nop:
        // (15, 15) is the centre pixel that the cross marks with a single halo dot.
        return { 15, 15 };
    default:
        return { 1, 1 };
    }
}

QImage CursorArtist::Cursor(int number)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (number) {
    case Spade:
        Outlined(p, Arrow(), Ink);
        Outlined(p, SuitShape::Path(0, QRectF(13, 14, 12, 13)), Ink);
        break;
    case Button: {
        // A pointing hand: finger up from a rounded palm.
        QPainterPath hand;
        // Uniting the overlapping rounded rectangles gives one outline, so the stroke draws no
        // seams inside the hand.
        for (const QRectF& part : { QRectF(4.5, 1, 4, 14), QRectF(4.5, 10, 13, 12), QRectF(8.5, 8, 3.5, 7),
                 QRectF(12, 8.5, 3.5, 7), QRectF(1.5, 12, 4, 7) }) {
            QPainterPath piece;
            piece.addRoundedRect(part, 1.8, 1.8);
            hand = hand.united(piece);
        }
        p.strokePath(hand, QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(hand, QColor(0xFC, 0xFC, 0xF8));
        break;
    }
    case Cross:
        for (const QRectF& bar : { QRectF(14, 2, 3, 27), QRectF(2, 14, 27, 3) }) {
            QPainterPath path;
            path.addRect(bar);
            Outlined(p, path, Ink);
        }
        // This one light pixel marks the hot spot at the crossing of the dark bars.
        p.fillRect(QRectF(15, 15, 1, 1), Halo);
        break;
    case Nop: {
        QPainterPath ring;
        // Both circles sit in one path, and with the path's default odd-even fill the inner circle
        // becomes a hole, leaving a ring.
        ring.addEllipse(QPointF(15.5, 15.5), 11, 11);
        ring.addEllipse(QPointF(15.5, 15.5), 7.5, 7.5);
        QPainterPath bar;
        bar.moveTo(8.5, 20.5);
        bar.lineTo(20.5, 8.5);
        bar.lineTo(22.5, 10.5);
        bar.lineTo(10.5, 22.5);
        bar.closeSubpath();
        Outlined(p, ring.united(bar), QColor(0xC0, 0x10, 0x10));
        break;
    }
    case Auto: {
        // The arrow with a small turning wheel: cards move by themselves.
        Outlined(p, Arrow(), Ink);
        // The wheel is centred at (21, 21), in the lower right, beside the arrow's tail.
        QPainterPath wheel = ArtTools::Star(QPointF(21, 21), 8, 4.5, 6.5);
        wheel.addEllipse(QPointF(21, 21), 2, 2);
        Outlined(p, wheel, QColor(0x20, 0x50, 0xA0));
        break;
    }
    default: {
        // Cleared: the arrow with a star.
        Outlined(p, Arrow(), Ink);
        Outlined(p, ArtTools::Star(QPointF(21, 21), 5, 8, 3.2), QColor(0xE8, 0xB0, 0x10));
        break;
    }
    }
    // Painting ends before the image gets its text and is returned.
    p.end();
    const QPoint hot = HotSpot(number);
    // The value is written as "x,y", for example "6,1" for the hand. Qt's PNG writer keeps such
    // text keys in the file.
    image.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hot.x()).arg(hot.y()));
    return image;
}
