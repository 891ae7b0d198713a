#include "resources/CardArtist.h"

#include "resources/ArtTools.h"
#include "resources/SuitShape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int Ace = 0, Jack = 10, Queen = 11, King = 12;

// What sets the three designs apart: the plain modern face, the warm face
// with serif letters and two-headed figures, and the high-contrast face with
// jumbo indices for the eye that needs them.
struct Look {
    QColor face, border, black, red, panel;
    QString family;
    qreal radius;
    int borderWidth;
    int rankSize;
};

const Look& LookOf(int design)
{
    static const Look looks[CardArtist::Designs] = {
        { QColor(0xFE, 0xFE, 0xFE), QColor(0x5A, 0x5A, 0x5A), QColor(0x1A, 0x1A, 0x1A),
            QColor(0xD0, 0x18, 0x2C), QColor(0xF6, 0xEE, 0xD8), QStringLiteral("DejaVu Sans"), 4.0, 1, 10 },
        { QColor(0xFB, 0xF5, 0xE6), QColor(0x7A, 0x64, 0x44), QColor(0x20, 0x1C, 0x18),
            QColor(0xB0, 0x12, 0x1E), QColor(0xF2, 0xE2, 0xB8), QStringLiteral("DejaVu Serif"), 3.0, 1, 10 },
        { QColor(0xFE, 0xFE, 0xFE), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00),
            QColor(0xE0, 0x00, 0x18), QColor(0xFE, 0xFE, 0xFE), QStringLiteral("DejaVu Sans Condensed"), 3.0,
            2, 17 },
    };
    return looks[design];
}

QString RankText(int number)
{
    static const char* texts[13] = { "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K" };
    return QString::fromLatin1(texts[number]);
}

QColor InkOf(const Look& look, int mark)
{
    return SuitShape::IsRed(mark) ? look.red : look.black;
}

// The card silhouette: drawn without antialiasing so that the corners are
// crisp against the white that the program leaves transparent.
void DrawCardShape(QPainter& p, const QRectF& box, const Look& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    QPainterPath outer;
    outer.addRoundedRect(box, look.radius, look.radius);
    p.fillPath(outer, look.border);
    const qreal w = look.borderWidth;
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(w, w, -w, -w), qMax(0.5, look.radius - w), qMax(0.5, look.radius - w));
    p.fillPath(inner, look.face);
    p.restore();
}

void DrawRank(QPainter& p, const Look& look, int number, QColor ink, const QRectF& box)
{
    QFont font = ArtTools::LatinFont(look.family, look.rankSize, true);
    const QString text = RankText(number);
    ArtTools::RequireGlyphs(font, text);
    p.save();
    p.setFont(font);
    p.setPen(ink);
    // A rank wider than its box ("10") is narrowed to fit rather than cut
    // by the card's edge.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    const qreal squeeze = advance > box.width() ? box.width() / advance : 1.0;
    p.translate(box.center());
    p.scale(squeeze, 1.0);
    p.translate(-box.center());
    const qreal widened = (box.width() / squeeze - box.width()) / 2;
    p.drawText(box.adjusted(-widened, 0, widened, 0), Qt::AlignCenter, text);
    p.restore();
}

void FillMark(QPainter& p, int mark, const QRectF& box, QColor ink)
{
    p.fillPath(SuitShape::Path(mark, box), ink);
}

// The pip in the real design has a darker rim and a soft highlight.
void DrawPip(QPainter& p, int design, int mark, const QRectF& box, QColor ink, bool upsideDown)
{
    p.save();
    if (upsideDown) {
        p.translate(box.center());
        p.rotate(180);
        p.translate(-box.center());
    }
    if (design == 1) {
        QLinearGradient shade(box.topLeft(), box.bottomRight());
        shade.setColorAt(0.0, ink.lighter(150));
        shade.setColorAt(0.6, ink);
        p.fillPath(SuitShape::Path(mark, box), shade);
    } else {
        FillMark(p, mark, box, ink);
    }
    p.restore();
}

void DrawCorners(QPainter& p, const QRectF& card, const Look& look, int design, int mark, int number)
{
    const QColor ink = InkOf(look, mark);
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            p.translate(card.left() + card.width(), card.top() + card.height());
            p.rotate(180);
        } else {
            p.translate(card.topLeft());
        }
        // Rank and mark both lie in the top 17 rows, all that a card shows
        // of itself under the next one in a downward spread.
        if (design == 2) {
            DrawRank(p, look, number, ink, QRectF(2.5, 0.5, 12.5, 17));
            FillMark(p, mark, QRectF(15.5, 4, 10, 11), ink);
        } else {
            DrawRank(p, look, number, ink, QRectF(1, 0.5, 9, 11));
            FillMark(p, mark, QRectF(2, 11, 7, 7), ink);
        }
        p.restore();
    }
}

// Pip centres of the number cards, in card pixels.
void DrawPips(QPainter& p, const QRectF& card, int design, int mark, int number, QColor ink)
{
    // The middle column is a pip's width from the side columns, so that no
    // two pips touch; the side columns stay clear of the corner indices.
    const qreal left = 15.5, mid = 23.5, right = 31.5;
    const qreal top = 11, bottom = 52, centre = 31.5;
    const qreal upper = 21.5, lower = 41.5;
    const qreal row2 = top + (bottom - top) / 3, row3 = top + 2 * (bottom - top) / 3;
    struct Pip {
        qreal x, y;
    };
    QList<Pip> pips;
    switch (number + 1) {
    case 2:
        pips = { { mid, top }, { mid, bottom } };
        break;
    case 3:
        pips = { { mid, top }, { mid, centre }, { mid, bottom } };
        break;
    case 4:
        pips = { { left, top }, { right, top }, { left, bottom }, { right, bottom } };
        break;
    case 5:
        pips = { { left, top }, { right, top }, { mid, centre }, { left, bottom }, { right, bottom } };
        break;
    case 6:
        pips = { { left, top }, { right, top }, { left, centre }, { right, centre }, { left, bottom },
            { right, bottom } };
        break;
    case 7:
        pips = { { left, top }, { right, top }, { mid, upper }, { left, centre }, { right, centre },
            { left, bottom }, { right, bottom } };
        break;
    case 8:
        pips = { { left, top }, { right, top }, { mid, upper }, { left, centre }, { right, centre },
            { mid, lower }, { left, bottom }, { right, bottom } };
        break;
    case 9:
        pips = { { left, top }, { right, top }, { left, row2 }, { right, row2 }, { mid, centre },
            { left, row3 }, { right, row3 }, { left, bottom }, { right, bottom } };
        break;
    case 10:
        pips = { { left, top }, { right, top }, { mid, (top + row2) / 2 }, { left, row2 }, { right, row2 },
            { left, row3 }, { right, row3 }, { mid, (row3 + bottom) / 2 }, { left, bottom },
            { right, bottom } };
        break;
    default:
        break;
    }
    const qreal w = 8, h = 9;
    for (const Pip& pip : pips) {
        const QRectF box(card.left() + pip.x - w / 2, card.top() + pip.y - h / 2, w, h);
        DrawPip(p, design, mark, box, ink, pip.y > centre + 1);
    }
}

// One half of a court figure, drawn in a box about 28 x 25: head and
// headgear (crown with points for the king, a round tiara and long hair for
// the queen, a feathered cap for the jack), shoulders in the mark's colour.
void DrawHalfFigure(QPainter& p, const QRectF& area, int design, int mark, int number, const Look& look)
{
    const QColor ink = InkOf(look, mark);
    const QColor gold(0xE2, 0xB0, 0x2A), skin(0xF8, 0xD8, 0xB8), line(0x30, 0x24, 0x18);
    const QColor robe = SuitShape::IsRed(mark)
        ? look.red
        : (mark == 0 ? QColor(0x24, 0x3C, 0x8C) : QColor(0x1E, 0x6A, 0x3A));
    const qreal cx = area.center().x();
    const qreal headY = area.top() + 10.5;
    p.save();
    p.setPen(QPen(line, 0.8));
    // Rounded shoulders and a robe down to the parting line.
    QPainterPath body;
    body.moveTo(cx - 4, area.top() + 15);
    body.cubicTo(
        area.left() + 4, area.top() + 15, area.left() + 3, area.top() + 18, area.left() + 3, area.top() + 21);
    body.lineTo(area.left() + 3, area.bottom());
    body.lineTo(area.right() - 3, area.bottom());
    body.lineTo(area.right() - 3, area.top() + 21);
    body.cubicTo(
        area.right() - 3, area.top() + 18, area.right() - 4, area.top() + 15, cx + 4, area.top() + 15);
    body.closeSubpath();
    p.setBrush(robe);
    p.drawPath(body);
    // What each holds at the side: sword, flower, staff.
    if (number == King) {
        p.fillRect(QRectF(area.right() - 6, area.top() + 4, 1.2, 14), QColor(0xB0, 0xB8, 0xC0));
        p.fillRect(QRectF(area.right() - 8, area.top() + 14, 5.2, 1.4), gold);
    } else if (number == Queen) {
        p.setBrush(QColor(0xE0, 0x40, 0x60));
        p.drawEllipse(QPointF(area.left() + 6, area.top() + 12), 2.2, 2.2);
        p.fillRect(QRectF(area.left() + 5.6, area.top() + 14, 0.9, 6), QColor(0x30, 0x80, 0x30));
    } else {
        p.fillRect(QRectF(area.left() + 5.5, area.top() + 3, 1.2, 19), QColor(0x7A, 0x50, 0x28));
        QPainterPath blade;
        blade.moveTo(area.left() + 6, area.top() + 1);
        blade.lineTo(area.left() + 8.5, area.top() + 5);
        blade.lineTo(area.left() + 3.5, area.top() + 5);
        blade.closeSubpath();
        p.fillPath(blade, QColor(0xB0, 0xB8, 0xC0));
    }
    // Collar and the mark on the chest.
    p.setBrush(gold);
    p.drawRect(QRectF(cx - 5, area.top() + 15, 10, 2));
    FillMark(p, mark, QRectF(cx - 3, area.top() + 18.5, 6, 6), design == 1 ? gold : QColor(0xFE, 0xFE, 0xFE));
    // Queen's hair falls behind the head.
    if (number == Queen) {
        p.setBrush(QColor(0x8A, 0x52, 0x22));
        p.drawRoundedRect(QRectF(cx - 6, headY - 4, 12, 11), 4, 4);
    }
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx, headY), 4.6, 5.0);
    // Eyes.
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawEllipse(QPointF(cx - 1.6, headY - 0.5), 0.6, 0.6);
    p.drawEllipse(QPointF(cx + 1.6, headY - 0.5), 0.6, 0.6);
    p.setPen(QPen(line, 0.8));
    if (number == King) {
        // Beard, then a crown of three points.
        p.setBrush(QColor(0xD8, 0xD0, 0xC8));
        QPainterPath beard;
        beard.moveTo(cx - 4, headY + 1);
        beard.quadTo(cx, headY + 9, cx + 4, headY + 1);
        beard.closeSubpath();
        p.drawPath(beard);
        QPainterPath crown;
        crown.moveTo(cx - 5, headY - 3.5);
        crown.lineTo(cx - 5.5, headY - 9.5);
        crown.lineTo(cx - 2.5, headY - 6.5);
        crown.lineTo(cx, headY - 10.5);
        crown.lineTo(cx + 2.5, headY - 6.5);
        crown.lineTo(cx + 5.5, headY - 9.5);
        crown.lineTo(cx + 5, headY - 3.5);
        crown.closeSubpath();
        p.setBrush(gold);
        p.drawPath(crown);
    } else if (number == Queen) {
        QPainterPath tiara;
        tiara.moveTo(cx - 4.5, headY - 3.5);
        tiara.quadTo(cx, headY - 10, cx + 4.5, headY - 3.5);
        tiara.closeSubpath();
        p.setBrush(gold);
        p.drawPath(tiara);
        p.setBrush(ink);
        p.drawEllipse(QPointF(cx, headY - 6), 1.2, 1.2);
    } else {
        // Cap with a feather.
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(cx - 5.5, headY - 7, 11, 4), 1.5, 1.5);
        p.setBrush(gold);
        QPainterPath feather;
        feather.moveTo(cx + 3, headY - 6);
        feather.quadTo(cx + 10, headY - 12, cx + 11, headY - 6);
        feather.quadTo(cx + 7, headY - 7, cx + 3, headY - 6);
        p.drawPath(feather);
    }
    p.restore();
}

void DrawCourt(QPainter& p, const QRectF& card, int design, int mark, int number, const Look& look)
{
    const QColor ink = InkOf(look, mark);
    if (design == 2) {
        // A jumbo letter between two marks: no figure to read, only shapes,
        // all in the band that the corner indices leave free.
        QFont font = ArtTools::LatinFont(look.family, 24, true);
        ArtTools::RequireGlyphs(font, RankText(number));
        p.save();
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(card.left() + 14, card.top() + 19, 19, 24), Qt::AlignCenter, RankText(number));
        p.restore();
        FillMark(p, mark, QRectF(card.left() + 4, card.top() + 26, 9, 10), ink);
        FillMark(p, mark, QRectF(card.left() + 34, card.top() + 26, 9, 10), ink);
        return;
    }
    const QRectF panel(card.left() + 10.5, card.top() + 5.5, 26, 52);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(look.panel);
    p.drawRect(panel);
    p.setClipRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF half(panel.left(), panel.top(), panel.width(), panel.height() / 2);
    DrawHalfFigure(p, half, design, mark, number, look);
    p.translate(panel.center());
    p.rotate(180);
    p.translate(-panel.center());
    DrawHalfFigure(p, half, design, mark, number, look);
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1));
    p.drawRect(panel);
    if (design == 1) {
        // A gold inner rule and the diagonal that parts the two heads.
        p.setPen(QPen(QColor(0xC8, 0x98, 0x20), 0.8));
        p.drawRect(panel.adjusted(1.5, 1.5, -1.5, -1.5));
        p.drawLine(QPointF(panel.left() + 2, panel.center().y() + 3),
            QPointF(panel.right() - 2, panel.center().y() - 3));
    } else {
        p.setPen(QPen(ink, 0.8));
        p.drawLine(QPointF(panel.left(), panel.center().y()), QPointF(panel.right(), panel.center().y()));
    }
    p.restore();
}

// Diagonal lines both ways across the field, step pixels apart.
void DrawLattice(QPainter& p, const QRectF& field, const QPen& pen, int step)
{
    const qreal span = field.width() + field.height();
    p.setPen(pen);
    for (qreal k = -span; k < span; k += step) {
        p.drawLine(
            QPointF(field.left() + k, field.top()), QPointF(field.left() + k + span, field.top() + span));
        p.drawLine(
            QPointF(field.left() + k + span, field.top()), QPointF(field.left() + k, field.top() + span));
    }
}

void DrawCentre(QPainter& p, const QRectF& card, int design, int mark, int number, const Look& look)
{
    const QColor ink = InkOf(look, mark);
    if (number >= Jack) {
        DrawCourt(p, card, design, mark, number, look);
        return;
    }
    if (design == 2) {
        // Jumbo indices carry the number; the centre shows one big mark.
        // Kept clear of both jumbo indices.
        const qreal size = number == Ace ? 20 : 16;
        FillMark(
            p, mark, QRectF(card.left() + 24 - size / 2, card.top() + 31 - size / 2, size, size * 1.08), ink);
        return;
    }
    if (number == Ace) {
        const QRectF box(card.left() + 11.5, card.top() + 18, 24, 26);
        if (design == 1) {
            p.save();
            p.setPen(QPen(QColor(0xC8, 0x98, 0x20), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.center(), 16, 16);
            p.restore();
        }
        DrawPip(p, design, mark, box, ink, false);
        return;
    }
    DrawPips(p, card, design, mark, number, ink);
}
}

void CardArtist::DrawFace(QPainter& p, int design, int mark, int number)
{
    const Look& look = LookOf(design);
    const QRectF card(CellWidth * number, CellHeight * mark, CardWidth, CardHeight);
    DrawCardShape(p, card, look);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawCorners(p, card, look, design, mark, number);
    DrawCentre(p, card, design, mark, number, look);
}

void CardArtist::DrawBack(QPainter& p, int design, const QRectF& box)
{
    const Look& look = LookOf(design);
    DrawCardShape(p, box, look);
    const QRectF field = box.adjusted(3, 3, -3, -3);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(field);
    if (design == 0) {
        // Blue lattice with a small mark in the middle.
        p.fillRect(field, QColor(0x1F, 0x4F, 0xA0));
        DrawLattice(p, field, QPen(QColor(0x6E, 0x98, 0xDC), 1), 5);
        p.setPen(QPen(QColor(0xFE, 0xFE, 0xFE), 1));
        p.setBrush(QColor(0x1F, 0x4F, 0xA0));
        p.drawEllipse(field.center(), 8, 8);
        FillMark(
            p, 0, QRectF(field.center().x() - 5, field.center().y() - 5, 10, 10), QColor(0xFE, 0xFE, 0xFE));
    } else if (design == 1) {
        // Deep red damask: a diamond grid in gold with dots.
        p.fillRect(field, QColor(0x86, 0x10, 0x22));
        DrawLattice(p, field, QPen(QColor(0xD8, 0xA8, 0x40), 0.8), 7);
        p.setPen(QPen(QColor(0xE8, 0xC0, 0x60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(field.adjusted(1.5, 1.5, -1.5, -1.5));
        p.setBrush(QColor(0xE8, 0xC0, 0x60));
        FillMark(
            p, 1, QRectF(field.center().x() - 5, field.center().y() - 5, 10, 10), QColor(0xE8, 0xC0, 0x60));
    } else {
        // Black and yellow rings: unmistakable at a glance.
        p.fillRect(field, QColor(0x10, 0x10, 0x10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xF0, 0xC0, 0x00), 2));
        for (qreal inset = 2; inset < 14; inset += 5)
            p.drawRoundedRect(field.adjusted(inset, inset, -inset, -inset), 2, 2);
    }
    p.restore();
}

QImage CardArtist::CardSheet(int design)
{
    QImage sheet = ArtTools::NewPicture(SheetWidth, SheetHeight);
    QPainter p(&sheet);
    for (int mark = 0; mark < 4; ++mark) {
        for (int number = 0; number < 13; ++number)
            DrawFace(p, design, mark, number);
    }
    // The back sits in 46 x 64 that the deck stretches to 48 x 64; its card
    // takes 45 x 63 so that it fills the 47 x 63 that is drawn.
    DrawBack(p, design, QRectF(BackX, BackY, BackWidth - 1, CardHeight));
    p.end();
    for (int mark = 0; mark < 4; ++mark) {
        for (int number = 0; number < 13; ++number)
            ArtTools::SoftenWhite(
                sheet, QRect(CellWidth * number + 2, CellHeight * mark + 2, CardWidth - 4, CardHeight - 4));
    }
    ArtTools::SoftenWhite(sheet, QRect(BackX + 2, BackY + 2, BackWidth - 5, CardHeight - 4));
    return sheet;
}

QImage CardArtist::BlankCard()
{
    QImage image = ArtTools::NewPicture(CellWidth + CardWidth, CardHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor light(0x30, 0x30, 0x30), dark(0xD8, 0xD8, 0xD0);
    const QColor colours[2] = { light, dark };
    for (int k = 0; k < 2; ++k) {
        QPainterPath outer, inner;
        const QRectF box(CellWidth * k, 0, CardWidth, CardHeight);
        outer.addRoundedRect(box, 4, 4);
        inner.addRoundedRect(box.adjusted(2, 2, -2, -2), 2.5, 2.5);
        p.fillPath(outer.subtracted(inner), colours[k]);
    }
    return image;
}

QImage CardArtist::BlankMarks(int design)
{
    const Look& look = LookOf(design);
    QImage image = ArtTools::NewPicture(2 * MarkCell, MarkRows * MarkCell);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Column 0 sits on light backgrounds, column 1 on dark ones; no colour
    // here may be pure white, which would vanish.
    const QColor onLight[2] = { QColor(0x28, 0x28, 0x28), QColor(0x90, 0x10, 0x18) };
    const QColor onDark[2] = { QColor(0xE0, 0xE0, 0xD8), QColor(0xFF, 0x90, 0x90) };
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < MarkRows; ++row) {
            const QRectF cell(column * MarkCell, row * MarkCell, MarkCell, MarkCell);
            const bool red = row < 4 && SuitShape::IsRed(row);
            const QColor ink = column == 0 ? onLight[red] : onDark[red];
            if (row < 4) {
                const QRectF box = design == 2 ? cell.adjusted(1, 1, -1, -1) : cell.adjusted(3, 3, -3, -3);
                const QPainterPath shape = SuitShape::Path(row, box);
                if (design == 1) {
                    // Drawn as an engraved outline.
                    QPainterPath ring = shape.subtracted(SuitShape::Path(row, box.adjusted(2, 2, -2, -2)));
                    p.fillPath(ring, ink);
                } else {
                    p.fillPath(shape, ink);
                }
            } else {
                // The starting numbers of the four arithmetic foundations.
                static const char* starts[4] = { "A", "2", "3", "4" };
                QFont font = ArtTools::LatinFont(look.family, design == 2 ? 19 : 16, true);
                font.setStyleStrategy(QFont::NoAntialias);
                ArtTools::DrawCentredText(p, cell, font, ink, QString::fromLatin1(starts[row - 4]));
            }
        }
    }
    return image;
}

QImage CardArtist::MenuIcon(int design)
{
    const Look& look = LookOf(design);
    QImage image = ArtTools::NewPicture(16, 16, QColor(0, 0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A back behind, a face in front.
    QImage back = ArtTools::NewPicture(CardWidth, CardHeight, QColor(0, 0, 0, 0));
    {
        QPainter b(&back);
        DrawBack(b, design, QRectF(0, 0, CardWidth, CardHeight));
    }
    p.drawImage(QRectF(0, 0, 10, 14), back);
    QPainterPath face;
    face.addRoundedRect(QRectF(5.5, 1.5, 10, 14), 1.5, 1.5);
    p.fillPath(face, look.border);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(6.5, 2.5, 8, 12), 1, 1);
    p.fillPath(inner, look.face);
    FillMark(p, 1, QRectF(7.5, 5, 6, 7), look.red);
    return image;
}
