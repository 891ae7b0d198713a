// Take-over of the FreeCell records that an earlier version kept in two
// files of the preferences folder. Those files are only ever read.
#include "records/GameRecord.h"

#include "app/GameType.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr int MergeableVersion = 100; // stamps below this were taken over already
constexpr int EarlierClearBase = 32; // score byte c >= 32: cleared in c - 32 moves
constexpr int StartedLine = 5;
constexpr int ClearedLine = 6;

QString EarlierFilePath(const char* name)
{
    return QDir(platform::PreferencesFolder()).filePath(QString::fromLatin1(name));
}

// At most limit bytes when a limit is given.
std::optional<QByteArray> ReadFileBytes(const QString& path, qint64 limit = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// Lines end in CR (the earlier version's own), LF or CR LF.
QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

// The whole number a line begins with (after blanks, with an optional sign);
// 0 when it begins with anything else.
int64_t LeadingNumber(const QByteArray& line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        negative = line[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (line[i] - '0'), GameRecord::MaxCount);
    }
    return negative ? -value : value;
}

// The 8-digit count fields hold 0..99,999,999 only.
int AddCount(int count, int64_t add)
{
    return static_cast<int>(std::clamp<int64_t>(count + add, 0, GameRecord::MaxCount));
}

} // namespace

int GameRecord::TestInportStatus()
{
    if (ItsGameType != GameType::FreeCell || !QFileInfo::exists(EarlierFilePath("corvinel.point"))) {
        return 0;
    }
    return ItsOriginalVersion >= MergeableVersion ? 2 : 1;
}

bool GameRecord::RefInportAvail()
{
    return ItsInportStatus > 0;
}

bool GameRecord::RefMergeAvail()
{
    return ItsInportStatus > 1;
}

std::optional<QByteArray> GameRecord::ReadEarlierScore()
{
    if (ItsGameType != GameType::FreeCell) {
        return std::nullopt;
    }
    // One byte per deal number; anything beyond is not the earlier records.
    return ReadFileBytes(EarlierFilePath("corvinel.point"), GameCardSet::LastDealNumber);
}

bool GameRecord::InportRecord()
{
    const std::optional<QByteArray> score = ReadEarlierScore();
    if (!score) {
        return false;
    }
    // Only the deal now in play stays started, once.
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        ItsRecordArrey[n] = n == ItsGameNumber ? -1 : 0;
    }
    ItsTotalCount = 1;
    ItsClearCount = 0;
    ItsNumberTryCount = 1;
    ItsNumberClearCount = 0;
    MergeEarlier(*score);
    return true;
}

bool GameRecord::MergeRecord()
{
    const std::optional<QByteArray> score = ReadEarlierScore();
    if (!score) {
        return false;
    }
    MergeEarlier(*score);
    return true;
}

void GameRecord::MergeEarlier(const QByteArray& score)
{
    ItsRecordArrey[0] = 0;
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        const int c = n <= score.size() ? static_cast<uint8_t>(score[n - 1]) : 0;
        const bool cleared = c >= EarlierClearBase;
        int& v = ItsRecordArrey[n];
        if (v == 0) {
            v = cleared ? c - EarlierClearBase : -c;
        } else if (v < 0) {
            // Failed starts add up; a clear outweighs them.
            v = cleared ? c - EarlierClearBase : std::max(v - c, -MaxRecordValue);
        } else if (cleared) {
            v = std::min(v, c - EarlierClearBase);
        }
    }
    CountNumbers();

    // Without the earlier settings the totals stay; the deals are merged all the same.
    if (const std::optional<QByteArray> prefs = ReadFileBytes(EarlierFilePath("corvinel.pref"))) {
        const QList<QByteArray> lines = SplitLines(*prefs);
        if (lines.size() >= StartedLine) {
            ItsTotalCount = AddCount(ItsTotalCount, LeadingNumber(lines[StartedLine - 1]));
        }
        if (lines.size() >= ClearedLine) {
            ItsClearCount = AddCount(ItsClearCount, LeadingNumber(lines[ClearedLine - 1]));
        }
    }

    ItsOriginalVersion = 0;
    MakeRecordPrefs();
    ItsInportStatus = TestInportStatus();
}
