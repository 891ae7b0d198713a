// Take-over of the FreeCell records that an earlier version kept in two
// files of the preferences folder. Those files are only ever read.
#include "records/GameRecord.h"

#include "app/GameType.h"
#include "platform/Files.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

constexpr int MergeableVersion = 100; // stamps below this were taken over already
constexpr int EarlierClearBase = 32; // score byte c >= 32: cleared in c - 32 moves
constexpr int StartedLine = 5;
constexpr int ClearedLine = 6;

// The earlier score file holds one byte per deal; its settings file a few
// short lines. Anything longer in the settings is not the earlier version's.
constexpr qint64 EarlierPrefLimit = 64 * 1024;

QString EarlierFilePath(const char* name)
{
    return QDir(platform::PreferencesFolder()).filePath(QString::fromLatin1(name));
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

// A count line: a plain whole number within the 8-digit count fields,
// blanks around it allowed.
std::optional<int> CountOf(const QByteArray& line)
{
    const QByteArray digits = line.trimmed();
    if (digits.isEmpty() || digits.size() > 8) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Sums stay within the 8-digit count fields.
int AddCount(int count, int add)
{
    return static_cast<int>(std::min<int64_t>(int64_t(count) + add, GameRecord::MaxCount));
}

} // namespace

int GameRecord::TestInportStatus()
{
    // Only a regular file is offered: a fifo or a device would hold the read up.
    if (ItsGameType != GameType::FreeCell
        || platform::KindOf(EarlierFilePath("corvinel.point")) != platform::EntryKind::File) {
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

std::optional<GameRecord::EarlierRecords> GameRecord::ReadEarlier()
{
    if (ItsGameType != GameType::FreeCell) {
        return std::nullopt;
    }
    EarlierRecords earlier;
    // One byte per deal number; anything beyond is not the earlier records.
    const platform::ReadResult score = platform::ReadFileUpTo(
        EarlierFilePath("corvinel.point"), earlier.score, GameCardSet::LastDealNumber);
    if (score != platform::ReadResult::Read && score != platform::ReadResult::TooLong) {
        return std::nullopt;
    }
    // Without the earlier settings the totals stay; the deals are merged all
    // the same. Settings that are there but damaged make the whole take-over
    // fail, so that it is never made in part.
    QByteArray prefs;
    const platform::ReadResult read
        = platform::ReadFileUpTo(EarlierFilePath("corvinel.pref"), prefs, EarlierPrefLimit);
    if (read == platform::ReadResult::TooLong) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = SplitLines(prefs);
    for (int line : { StartedLine, ClearedLine }) {
        if (lines.size() < line) {
            continue;
        }
        const std::optional<int> count = CountOf(lines[line - 1]);
        if (!count) {
            return std::nullopt;
        }
        (line == StartedLine ? earlier.started : earlier.cleared) = *count;
    }
    // The earlier version counted a clear of a deal dealt again without its
    // start, as this program once did, and its files are read alike.
    earlier.started = std::max(earlier.started, earlier.cleared);
    return earlier;
}

bool GameRecord::InportRecord()
{
    const std::optional<EarlierRecords> earlier = ReadEarlier();
    if (!earlier) {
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
    IsStartUnused = IsDealIndex(ItsGameNumber);
    MergeEarlier(*earlier);
    return true;
}

bool GameRecord::MergeRecord()
{
    const std::optional<EarlierRecords> earlier = ReadEarlier();
    if (!earlier) {
        return false;
    }
    MergeEarlier(*earlier);
    return true;
}

void GameRecord::MergeEarlier(const EarlierRecords& earlier)
{
    const QByteArray& score = earlier.score;
    ItsRecordArrey[0] = 0;
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        const int c = n <= score.size() ? static_cast<uint8_t>(score[n - 1]) : 0;
        const bool cleared = c >= EarlierClearBase;
        // A record of 0 reads as never played, so a clear counts at least one move.
        const int moves = std::max(c - EarlierClearBase, 1);
        int& v = ItsRecordArrey[n];
        if (v == 0) {
            v = cleared ? moves : -c;
        } else if (v < 0) {
            // Failed starts add up; a clear outweighs them.
            v = cleared ? moves : std::max(v - c, -MaxRecordValue);
        } else if (cleared) {
            v = std::min(v, moves);
        }
    }
    CountNumbers();
    // Both sums stop at the same top, so the clears stay within the starts.
    ItsTotalCount = AddCount(ItsTotalCount, earlier.started);
    ItsClearCount = AddCount(ItsClearCount, earlier.cleared);

    ItsOriginalVersion = 0;
    MakeRecordPrefs();
    ItsInportStatus = TestInportStatus();
}
