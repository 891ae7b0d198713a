// The records for people: the text report and the printed page.
#include "records/GameRecord.h"

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "util/PagePrinter.h"
#include "util/ShadowFiler.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int EntriesPerLine = 4;
constexpr int DealsPerMapRow = 100;
constexpr int MapRows = 320;

QString Digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Entries four to a line, the last shorter line ended too.
void AppendEntries(QString& text, const QStringList& entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        text += entries[i];
        if ((i + 1) % EntriesPerLine == 0) {
            text += QLatin1Char('\n');
        }
    }
    if (entries.size() % EntriesPerLine != 0) {
        text += QLatin1Char('\n');
    }
}

// Replaces the file at path through a shadow file; the target is untouched
// on any failure.
bool SaveFileSafely(
    const QString& path, const QByteArray& bytes, const QByteArray& type, const QByteArray& creator)
{
    // A shadow that a killed export left goes as those of our own files do.
    ShadowFiler::RemoveLeftovers(path);
    ShadowFiler filer(path, ShadowFiler::Kind::Document);
    if (!filer.RefShadowAvail() || !filer.WriteShadow(bytes)) {
        filer.Abort();
        return false;
    }
    // The codes travel with the shadow; a filesystem without them still gets the report.
    platform::WriteFileCodes(filer.RefShadowFile(), type, creator);
    return filer.CleanUp();
}

} // namespace

QString GameRecord::RateText(int part, int whole)
{
    // part x 100 / whole is the double nearest the true rate, so the share
    // of all deals reads the same as cleared / 320.
    const double rate = whole == 0 ? 0.0 : part * 100.0 / whole;
    return QString::number(rate, 'f', 2);
}

QString GameRecord::RateLine(int line)
{
    switch (line) {
    case 1:
        return QStringLiteral("総クリア率　　%1% (%2/%3)")
            .arg(RateText(ItsClearCount, ItsTotalCount))
            .arg(ItsClearCount)
            .arg(ItsTotalCount);
    case 2:
        return QStringLiteral("番号クリア率　%1% (%2/%3)")
            .arg(RateText(ItsNumberClearCount, ItsNumberTryCount))
            .arg(ItsNumberClearCount)
            .arg(ItsNumberTryCount);
    default:
        return QStringLiteral("番号制覇率　　%1% (%2/%3)")
            .arg(RateText(ItsNumberClearCount, GameCardSet::LastDealNumber))
            .arg(ItsNumberClearCount)
            .arg(GameCardSet::LastDealNumber);
    }
}

QByteArray GameRecord::MakeLogText()
{
    const QDateTime now = platform::CurrentDateTime();
    QString text = QStringLiteral("Corvinelの成績（") + GetGameTypeName() + QStringLiteral("）　")
        + platform::ShortDateText(now) + QLatin1Char(' ') + platform::ShortTimeText(now) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    for (int line = 1; line <= 3; ++line) {
        text += RateLine(line) + QLatin1Char('\n');
    }
    if (ItsNumberClearCount == GameCardSet::LastDealNumber) {
        text += QStringLiteral("　　　　　　　！完全制覇！\n");
    }
    text += QLatin1Char('\n');

    QStringList cleared;
    QStringList givenUp;
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        const int v = ItsRecordArrey[n];
        if (v > 0) {
            cleared << QStringLiteral("　#%1（%2手）").arg(Digits(n, 5), Digits(v, 4));
        } else if (v < 0) {
            givenUp << QStringLiteral("　#%1（%2回）").arg(Digits(n, 5), Digits(-v, 4));
        }
    }
    text += QStringLiteral("クリアしたゲーム\n");
    AppendEntries(text, cleared);
    text += QLatin1Char('\n');
    text += QStringLiteral("断念したゲーム\n");
    AppendEntries(text, givenUp);
    return text.toUtf8();
}

bool GameRecord::ExportLog(const QString& path)
{
    return SaveFileSafely(path, MakeLogText(), QByteArrayLiteral("TEXT"), QByteArrayLiteral("ttxt"));
}

void GameRecord::DrawLogPage(platform::Graphics& g)
{
    const QDateTime now = platform::CurrentDateTime();
    const QString dateTime = platform::ShortDateText(now) + QLatin1Char(' ') + platform::ShortTimeText(now);

    g.SetOldRenderer(false);
    const int cx = g.Width() / 2;

    g.SetForeColor(0x001100);
    g.SetTextSize(18);
    g.DrawString(QStringLiteral("Corvinelの成績（") + GetGameTypeName() + QStringLiteral("）"), 100, 50);

    g.SetForeColor(0x000000);
    g.SetTextSize(9);
    g.DrawString(dateTime, g.Width() - g.StringWidth(dateTime) - 1, 60);

    g.SetTextSize(12);
    for (int line = 1; line <= 3; ++line) {
        g.DrawString(RateLine(line), cx + 10, 80 + 20 * line);
    }

    g.SetForeColor(0x666666);
    g.SetTextSize(9);
    g.DrawString(QStringLiteral("Corvinel ") + QCoreApplication::applicationVersion(), cx - 100, 750);

    g.SetForeColor(0x000000);
    g.DrawRect(cx - 212, 73, 205, 645);
    g.SetForeColor(0xEEEEEE);
    g.FillRect(cx - 211, 74, 203, 643);

    // One dot per deal, one unit apart: row r holds deals 100 r + 1 .. 100 r + 100.
    for (int row = 0; row < MapRows; ++row) {
        for (int col = 0; col < DealsPerMapRow; ++col) {
            const int status = GetRecordStatus(DealsPerMapRow * row + col + 1);
            g.SetForeColor(status == 1 ? 0x999999 : (status == 2 ? 0xFF0000 : 0xFFFFFF));
            g.FillRect(cx - 209 + 2 * col, 76 + 2 * row, 1, 1);
        }
    }
}

bool GameRecord::PrintLog(PagePrinter& printer)
{
    QPainter* painter = printer.GetGraphics();
    if (!painter || !painter->device()) {
        return false;
    }
    platform::Graphics g(painter, painter->device()->width(), painter->device()->height());
    DrawLogPage(g);
    return true;
}
