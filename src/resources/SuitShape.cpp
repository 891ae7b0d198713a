/*
 * Builds the four suit marks as filled outlines in a 100 by 100 design box and maps the chosen one
 * into a caller's rectangle. Spade and club are unions of separate pieces sharing one stem, so
 * each fills as a single shape.
 */
#include "resources/SuitShape.h"

#include <QTransform>

namespace {
// Every mark is drawn in a 100 x 100 design box and mapped into the target.
QPainterPath HeartPath()
{
    QPainterPath p;
    p.moveTo(50, 96);
    p.cubicTo(38, 80, 2, 58, 2, 30);
    p.cubicTo(2, 10, 16, 2, 28, 2);
    p.cubicTo(40, 2, 48, 10, 50, 22);
    p.cubicTo(52, 10, 60, 2, 72, 2);
    p.cubicTo(84, 2, 98, 10, 98, 30);
    p.cubicTo(98, 58, 62, 80, 50, 96);
    p.closeSubpath();
    return p;
}

QPainterPath StemPath()
{
    QPainterPath p;
    p.moveTo(50, 58);
    p.cubicTo(50, 80, 42, 92, 28, 98);
    p.lineTo(72, 98);
    p.cubicTo(58, 92, 50, 80, 50, 58);
    p.closeSubpath();
    return p;
}

QPainterPath SpadePath()
{
    QPainterPath p;
    p.moveTo(50, 2);
    p.cubicTo(62, 22, 98, 40, 98, 62);
    p.cubicTo(98, 78, 86, 84, 76, 84);
    p.cubicTo(64, 84, 56, 76, 50, 66);
    p.cubicTo(44, 76, 36, 84, 24, 84);
    p.cubicTo(14, 84, 2, 78, 2, 62);
    p.cubicTo(2, 40, 38, 22, 50, 2);
    p.closeSubpath();
    // United so stem and blade form one outline rather than two overlapping subpaths.
    return p.united(StemPath());
}

QPainterPath ClubPath()
{
    QPainterPath p;
    p.addEllipse(QPointF(50, 26), 22, 22);
    p.addEllipse(QPointF(25, 60), 22, 22);
    p.addEllipse(QPointF(75, 60), 22, 22);
    QPainterPath middle;
    // The smaller middle circle covers the space between the three lobes where the stem begins.
    middle.addEllipse(QPointF(50, 56), 12, 12);
    return p.united(middle).united(StemPath()).simplified();
}

QPainterPath DiamondPath()
{
    QPainterPath p;
    p.moveTo(50, 0);
    p.quadTo(68, 30, 90, 50);
    p.quadTo(68, 70, 50, 100);
    p.quadTo(32, 70, 10, 50);
    p.quadTo(32, 30, 50, 0);
    p.closeSubpath();
    return p;
}
}

QPainterPath SuitShape::Path(int mark, const QRectF& box)
{
    // Built once on the first call and reused; the index order matches the Spade, Heart, Club and
    // Diamond constants.
    static const QPainterPath shapes[4] = { SpadePath(), HeartPath(), ClubPath(), DiamondPath() };
    // Wraps any int into 0..3: -1 gives 3, the diamond, and 5 gives 1, the heart.
    const QPainterPath& shape = shapes[((mark % 4) + 4) % 4];
    QTransform t;
    t.translate(box.left(), box.top());
    // Points are scaled and then shifted: for box (10, 20, 50, 50) the heart's tip at (50, 96)
    // maps to (35, 68).
    t.scale(box.width() / 100.0, box.height() / 100.0);
    return t.map(shape);
}
