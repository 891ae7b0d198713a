/*
 * Shared drawing helpers for the resource generator: blank pictures, font choice, glyph checks,
 * centred text, white softening and star paths. Problems are not thrown; they go into one
 * process-wide message string, where Fail keeps each distinct message once. JapaneseFont,
 * RequireGlyphs and DrawCentredText add to it, so callers read Failed or FailureText after
 * drawing.
 */
#include "resources/ArtTools.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace {
QString& FailureMessages()
{
    static QString messages;
    return messages;
}
}

QImage ArtTools::NewPicture(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QFont ArtTools::JapaneseFont(int pixelSize, bool bold)
{
    // The family search runs once, and every later call reuses it. The first listed Noto family
    // that is installed wins, and an empty string means neither was found.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& name : { QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP") }) {
            if (families.contains(name))
                return name;
        }
        return QString();
    }();
    if (family.isEmpty())
        Fail(QStringLiteral("no Japanese font found (install fonts-noto-cjk)"));
    // With no family found, the preferred name is still used, so a QFont always comes back.
    QFont font(family.isEmpty() ? QStringLiteral("Noto Sans CJK JP") : family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont ArtTools::LatinFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool ArtTools::RequireGlyphs(const QFont& font, const QString& text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    bool ok = raw.isValid();
    // An invalid raw font fails before any character is checked. After the first missing glyph the
    // loop stops.
    for (const uint code : text.toUcs4()) {
        if (!ok)
            break;
        // ASCII and ideographic spaces are skipped, so text of spaces alone passes with a valid
        // font.
        if (code == ' ' || code == 0x3000)
            continue;
        ok = raw.supportsCharacter(code);
    }
    if (!ok)
        Fail(QStringLiteral("font \"%1\" lacks a glyph of \"%2\"").arg(font.family(), text));
    return ok;
}

bool ArtTools::Failed()
{
    return !FailureMessages().isEmpty();
}

QString ArtTools::FailureText()
{
    return FailureMessages();
}

void ArtTools::Fail(const QString& message)
{
    // contains() matches substrings, so a message inside an earlier one is also left out.
    if (!FailureMessages().contains(message))
        FailureMessages() += message + QLatin1Char('\n');
}

void ArtTools::DrawCentredText(
    QPainter& p, const QRectF& rect, const QFont& font, QColor colour, const QString& text)
{
    RequireGlyphs(font, text);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

void ArtTools::SoftenWhite(QImage& image, const QRect& area)
{
    // Clipping to the image keeps scanLine and x in range. Bottom and right are inclusive.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            // In premultiplied ARGB, RGB 0xFFFFFF can only occur with alpha 0xFF, so only opaque
            // white is replaced.
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = OffWhite;
        }
    }
}

QString ArtTools::GameTypeName(int type)
{
    static const char* names[GameTypes] = { "フリーセル", "カルキュレーション", "クロンダイク", "ゴルフ",
        "エイトオフ", "ユーコン", "ピラミッド" };
    return type >= 0 && type < GameTypes ? QString::fromUtf8(names[type]) : QString();
}

QPainterPath ArtTools::Star(const QPointF& centre, int points, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int k = 0; k < 2 * points; ++k) {
        const qreal r = k % 2 ? inner : outer;
        // With points = 5 there are 10 vertices, 36° apart. Even k is on the outer radius, and k =
        // 0 is at −90°, straight up when y grows downward.
        const qreal a = -M_PI / 2 + k * M_PI / points;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        k ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    return star;
}
