#include "resources/StripArtist.h"

#include "resources/ArtTools.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The message window is a dark recessed display; messages and digits are
// opaque and carry its colour as their background.
const QColor Display(0x14, 0x24, 0x1C);
const QColor DisplayText(0xE8, 0xF0, 0xC8);
const QColor DigitText(0xFF, 0xC8, 0x40);

constexpr int MessageLeft = 400, MessageTop = 8, MessageWidth = 400, MessageBottom = 23;

// Both button groups stand this far below the strip's top edge.
constexpr int ButtonTop = 6;

// The strip's brushed metal, its top edge at y top of the picture drawn.
QLinearGradient Metal(int top)
{
    QLinearGradient metal(0, top, 0, top + StripArtist::PanelHeight);
    metal.setColorAt(0, QColor(0xC8, 0xCC, 0xD2));
    metal.setColorAt(0.5, QColor(0xA8, 0xAE, 0xB6));
    metal.setColorAt(1, QColor(0x80, 0x86, 0x90));
    return metal;
}

void DrawGlyph(QPainter& p, StripArtist::Group group, int index, const QRectF& box, QColor ink)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal cx = box.center().x(), cy = box.center().y();
    auto triangle = [&](qreal tipX, qreal baseX) {
        QPainterPath t;
        t.moveTo(tipX, cy);
        t.lineTo(baseX, cy - 4);
        t.lineTo(baseX, cy + 4);
        t.closeSubpath();
        p.drawPath(t);
    };
    if (group == StripArtist::Group::Ctrl) {
        switch (index) {
        case 0: // back to the first position
            p.drawRect(QRectF(cx - 5, cy - 4, 1.5, 8));
            triangle(cx - 3.5, cx + 0.5);
            triangle(cx + 0.5, cx + 4.5);
            break;
        case 1:
            triangle(cx - 3, cx + 3);
            break;
        case 2:
            triangle(cx + 3, cx - 3);
            break;
        default:
            triangle(cx + 3.5, cx - 0.5);
            triangle(cx - 0.5, cx - 4.5);
            p.drawRect(QRectF(cx + 3.5, cy - 4, 1.5, 8));
            break;
        }
    } else {
        switch (index) {
        case 0: { // new game: a fresh card with a star
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(cx - 4, cy - 5.5, 8, 11), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(ArtTools::Star(QPointF(cx, cy), 5, 3.2, 1.3));
            break;
        }
        case 1: // next deal number: plus one
            p.drawRect(QRectF(cx - 5, cy - 0.75, 6, 1.5));
            p.drawRect(QRectF(cx - 2.75, cy - 3, 1.5, 6));
            p.drawRect(QRectF(cx + 2.5, cy - 4, 1.5, 8));
            break;
        case 2: // choose a deal number
            for (int k = 0; k < 2; ++k) {
                p.drawRect(QRectF(cx - 2.5 + 3.5 * k - 0.6, cy - 4.5, 1.5, 9));
                p.drawRect(QRectF(cx - 4.5, cy - 2.3 + 3.5 * k, 9, 1.5));
            }
            break;
        default: // the deal map: a grid
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col)
                    p.drawRect(QRectF(cx - 4.5 + 3.5 * col, cy - 4.5 + 3.5 * row, 2.5, 2.5));
            }
            break;
        }
    }
    p.restore();
}

// A rounded key in three looks: flat and dim (disabled), raised, pressed in.
void DrawKey(QPainter& p, StripArtist::Group group, int index, StripArtist::Face face)
{
    const QRectF key(
        1 + StripArtist::ButtonPitch * index, 0, StripArtist::ButtonPitch - 2, StripArtist::GroupHeight);
    QLinearGradient fill(key.topLeft(), key.bottomLeft());
    QColor ink;
    switch (face) {
    case StripArtist::Face::Base:
        fill.setColorAt(0, QColor(0x9A, 0x9E, 0xA4));
        fill.setColorAt(1, QColor(0x8A, 0x8E, 0x94));
        ink = QColor(0x6C, 0x70, 0x76);
        break;
    case StripArtist::Face::Normal:
        fill.setColorAt(0, QColor(0xF4, 0xF6, 0xF8));
        fill.setColorAt(1, QColor(0xB8, 0xC0, 0xCC));
        ink = group == StripArtist::Group::Game ? QColor(0x1C, 0x40, 0x80) : QColor(0x20, 0x60, 0x30);
        break;
    case StripArtist::Face::Pushed:
        fill.setColorAt(0, QColor(0x88, 0x90, 0x9C));
        fill.setColorAt(1, QColor(0xC4, 0xCA, 0xD4));
        ink = group == StripArtist::Group::Game ? QColor(0x0C, 0x28, 0x60) : QColor(0x10, 0x44, 0x20);
        break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x3A, 0x3E, 0x44));
    p.setBrush(fill);
    p.drawRoundedRect(key.adjusted(0, 0, -1, -1), 3, 3);
    p.restore();
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawGlyph(p, group, index,
        key.translated(face == StripArtist::Face::Pushed ? 1 : 0, face == StripArtist::Face::Pushed ? 1 : 0),
        ink);
}
}

QImage StripArtist::Panel()
{
    QImage image = ArtTools::NewPicture(PanelWidth, PanelHeight);
    QPainter p(&image);
    p.fillRect(image.rect(), Metal(0));
    p.fillRect(0, 0, PanelWidth, 1, QColor(0xE4, 0xE8, 0xEC));
    p.fillRect(0, PanelHeight - 1, PanelWidth, 1, QColor(0x50, 0x56, 0x60));
    // The recessed window behind the messages.
    const QRect window(MessageLeft - 2, MessageTop - 1, MessageWidth + 4, MessageBottom - MessageTop + 2);
    p.fillRect(window.adjusted(-1, -1, 1, 1), QColor(0x5A, 0x60, 0x68));
    p.fillRect(window.adjusted(0, 0, 1, 1), QColor(0xE0, 0xE4, 0xE8));
    p.fillRect(window, Display);
    return image;
}

QImage StripArtist::Buttons(Group group, Face face, int index)
{
    // Overlays are transparent where white: only their own key is drawn.
    const QColor background = face == Face::Base ? QColor(0xA8, 0xAE, 0xB6) : QColor(Qt::white);
    QImage image = ArtTools::NewPicture(GroupWidth, GroupHeight, background);
    QPainter p(&image);
    if (face == Face::Base) {
        // The base carries the strip's metal, level with its place in the
        // strip, so that no seam shows.
        p.fillRect(image.rect(), Metal(-ButtonTop));
        for (int k = 0; k < 4; ++k)
            DrawKey(p, group, k, face);
    } else {
        DrawKey(p, group, index, face);
        p.end();
        ArtTools::SoftenWhite(image, QRect(ButtonPitch * index + 2, 1, ButtonPitch - 4, GroupHeight - 3));
    }
    return image;
}

QImage StripArtist::Mask(int index)
{
    QImage image = ArtTools::NewPicture(GroupWidth, GroupHeight);
    QPainter p(&image);
    p.fillRect(QRect(1 + ButtonPitch * index, 0, ButtonPitch - 2, GroupHeight), Qt::black);
    return image;
}

QImage StripArtist::Digits()
{
    QImage image = ArtTools::NewPicture(DigitWidth, DigitHeight * 11, Display);
    QPainter p(&image);
    QFont font = ArtTools::LatinFont(QStringLiteral("DejaVu Sans Mono"), 11, true);
    for (int cell = 0; cell < 11; ++cell) {
        const QString text = cell < 10 ? QString::number(cell) : QStringLiteral("-");
        ArtTools::DrawCentredText(
            p, QRectF(0, DigitHeight * cell, DigitWidth, DigitHeight), font, DigitText, text);
    }
    return image;
}

QImage StripArtist::GameTypeNames()
{
    // In the order of the game type codes.
    QImage image = ArtTools::NewPicture(GameTypeWidth, MessageHeight * GameTypes, Display);
    QPainter p(&image);
    for (int type = 0; type < GameTypes; ++type) {
        p.drawImage(0, MessageHeight * type, GameTypeName(ArtTools::GameTypeName(type)));
    }
    return image;
}

QImage StripArtist::GameTypeName(const QString& text)
{
    // The deal number's mark follows the cell directly: a long name is
    // narrowed until its ink ends a few pixels short of the cell's edge.
    // Fonts stretch by whole percents and glyphs overhang their advance, so
    // the drawn ink is measured, not the advance.
    constexpr int Room = GameTypeWidth - GameTypeGap;
    QFont font = ArtTools::JapaneseFont(10);
    ArtTools::RequireGlyphs(font, text);
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    int stretch = natural > Room ? std::max(MinStretch, 100 * Room / natural) : 100;
    for (;;) {
        font.setStretch(stretch);
        QImage cell = ArtTools::NewPicture(GameTypeWidth + MessageHeight, MessageHeight, Display);
        QPainter p(&cell);
        p.setFont(font);
        p.setPen(DisplayText);
        p.drawText(QRectF(0, -1, cell.width(), MessageHeight + 2), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.end();
        if (InkRight(cell) < Room || stretch <= MinStretch) {
            return cell.copy(0, 0, GameTypeWidth, MessageHeight);
        }
        stretch -= 1;
    }
}

int StripArtist::InkRight(const QImage& picture)
{
    const QRgb ground = QColor(Display).rgb();
    for (int x = picture.width() - 1; x >= 0; --x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != ground) {
                return x;
            }
        }
    }
    return -1;
}

QImage StripArtist::Message(const QString& text, int width, Qt::Alignment align)
{
    QImage image = ArtTools::NewPicture(width, MessageHeight, Display);
    QPainter p(&image);
    QFont font = ArtTools::JapaneseFont(10);
    ArtTools::RequireGlyphs(font, text);
    p.setFont(font);
    p.setPen(DisplayText);
    p.drawText(QRectF(0, -1, width, MessageHeight + 2), align | Qt::AlignVCenter, text);
    return image;
}
