#include "records/GameRecord.h"

#include "app/GameType.h"
#include "util/ApplPreferences.h"

#include <algorithm>

namespace {

const QByteArray RecordCreator = QByteArrayLiteral("Kvtn");
constexpr int DefaultGameNumber = 100000; // reads as "none started"

// Byte position of deal n's two bytes.
constexpr int DealPos(int n)
{
    return GameRecord::FirstDealPos + 2 * n;
}

} // namespace

GameRecord::GameRecord(int gameType)
    : ItsRecordArrey(GameCardSet::LastDealNumber + 1, 0)
    , ItsGameType(gameType)
{
    ItsGameNumber = -1;
    LoadRecord();
}

GameRecord::~GameRecord() = default;

QString GameRecord::RecordFileName(int gameType)
{
    return QStringLiteral("Corvinelの成績") + QStringLiteral("%1").arg(gameType, 2, 10, QLatin1Char('0'));
}

QString GameRecord::ExportFileName(int gameType)
{
    return QStringLiteral("BattleLog%1.txt").arg(gameType, 2, 10, QLatin1Char('0'));
}

void GameRecord::LoadRecord()
{
    ItsFile = std::make_unique<ApplPreferences>(RecordFileName(ItsGameType), RecordCreator);
    ItsFile->Restore();
    QByteArray s = ItsFile->GetData();
    // A string of full length keeps its own type header, whatever it says.
    if (s.size() < RecordStringSize) {
        ItsFile->DefaultData(MakeDefault());
        s = ItsFile->GetData();
    }

    // A damaged file may hold any digits: what is read is kept to the values
    // the program itself stores, so that the records shown are the records
    // saved. Views, not copies: this runs for every deal at each start.
    const QByteArrayView view(s);
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        ItsRecordArrey[n] = std::clamp(
            NumUnpack(view.sliced(DealPos(n) - 1, 2)) - RecordValueBias, -MaxRecordValue, MaxRecordValue);
    }
    CountNumbers();

    ItsOriginalVersion = NumUnpack(view.sliced(VersionPos - 1, 2));
    ItsTotalCount = std::clamp(NumUnpack(view.sliced(TotalCountPos - 1, 4)), 0, MaxCount);
    ItsClearCount = std::clamp(NumUnpack(view.sliced(ClearCountPos - 1, 4)), 0, MaxCount);
    // Earlier builds counted a clear of a deal dealt again without its start.
    ItsTotalCount = std::max(ItsTotalCount, ItsClearCount);
    ItsGameNumber = NumUnpack(view.sliced(GameNumberPos - 1, 4));
    if (!IsDealIndex(ItsGameNumber)) {
        ItsGameNumber = -1;
    }
    // Only a deal never cleared since its start shows that start unused, and
    // only where the counts have room for it: an earlier build's file may
    // count as many clears as starts or more. A cleared deal may have been
    // started again after its clear, but the file cannot tell: its next clear
    // counts a start rather than risk none.
    IsStartUnused
        = IsDealIndex(ItsGameNumber) && ItsRecordArrey[ItsGameNumber] < 0 && ItsTotalCount > ItsClearCount;

    ItsInportStatus = TestInportStatus();
}

void GameRecord::CountNumbers()
{
    ItsNumberTryCount = 0;
    ItsNumberClearCount = 0;
    // Deal 0 is the random deal and counts in neither.
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        if (ItsRecordArrey[n] != 0) {
            ++ItsNumberTryCount;
        }
        if (ItsRecordArrey[n] > 0) {
            ++ItsNumberClearCount;
        }
    }
}

QByteArray GameRecord::NumPack(int value, int digits)
{
    QByteArray bytes((digits + 1) / 2, '\0');
    PackInto(bytes.data(), value, digits);
    return bytes;
}

void GameRecord::PackInto(char* at, int value, int digits)
{
    // C++ division truncates toward zero, so -1 packs as ...33 32; a pair
    // outside one byte (only from a damaged file) keeps its low eight bits.
    for (int i = (digits + 1) / 2 - 1; i >= 0; --i) {
        const int units = value % 10;
        value /= 10;
        const int tens = value % 10;
        value /= 10;
        at[i] = static_cast<char>(static_cast<uint8_t>(16 * (tens + 3) + (units + 3)));
    }
}

int GameRecord::NumUnpack(QByteArrayView bytes)
{
    int64_t value = 0;
    for (char c : bytes) {
        const int b = static_cast<uint8_t>(c);
        value = value * 100 + (b / 16 - 3) * 10 + (b % 16 - 3);
    }
    return static_cast<int>(value);
}

QByteArray GameRecord::MakeDefault()
{
    const QByteArray entry = NumPack(RecordValueBias, 4);
    // 5 x 5 x 5 entries, doubled eight times: 32000, then deal 0 in front.
    QByteArray block = entry.repeated(5).repeated(5).repeated(5);
    for (int i = 0; i < 8; ++i) {
        block += block;
    }
    QByteArray s;
    s.reserve(RecordStringSize);
    s += NumPack(ItsGameType, 4);
    s += entry;
    s += block;
    s += NumPack(NewVersionStamp, 4);
    s += NumPack(0, 8);
    s += NumPack(0, 8);
    s += NumPack(DefaultGameNumber, 8);
    return s;
}

void GameRecord::UpdateRecord(int value)
{
    if (!IsDealIndex(ItsGameNumber)) {
        return;
    }
    ItsRecordArrey[ItsGameNumber] = value;
    ItsFile->SetPartData(NumPack(value + RecordValueBias, 4), DealPos(ItsGameNumber));
}

void GameRecord::GameStart(int dealNumber)
{
    // The deal last started is stored, so dealing it again at the next
    // start-up does not count it twice.
    if (dealNumber == ItsGameNumber) {
        return;
    }
    // A number outside the deals is remembered but has no record to mark, so
    // a clear after it credits no other deal.
    ItsGameNumber = dealNumber;
    IsStartUnused = false;
    if (!IsDealIndex(dealNumber)) {
        return;
    }
    CountStart();
    IsStartUnused = true;
    const int v = ItsRecordArrey[dealNumber];
    if (v == 0) {
        UpdateRecord(-1);
        if (dealNumber >= 1) {
            ++ItsNumberTryCount;
        }
    } else if (v < 0 && v > -MaxRecordValue) {
        UpdateRecord(v - 1);
    }
}

void GameRecord::CountStart()
{
    if (ItsTotalCount < MaxCount) {
        ++ItsTotalCount;
    }
}

void GameRecord::GameEnd(int moves)
{
    if (!IsDealIndex(ItsGameNumber)) {
        return;
    }
    // A deal dealt again without a counted start (after a restart on it, or
    // at once after its clear) is played once more all the same.
    if (!IsStartUnused) {
        CountStart();
    }
    IsStartUnused = false;
    // Clears stop counting together with starts, so they never outnumber
    // them, and at the top of their field.
    if (ItsTotalCount < MaxCount && ItsClearCount < MaxCount) {
        ++ItsClearCount;
    }
    // A record of 0 reads as never played, so a clear counts at least one move.
    const int m = std::clamp(moves, 1, MaxRecordValue);
    const int v = ItsRecordArrey[ItsGameNumber];
    const bool numbered = ItsGameNumber >= 1;
    if (v < 0) {
        UpdateRecord(m);
        if (numbered) {
            ++ItsNumberClearCount;
        }
    } else if (v == 0) {
        UpdateRecord(m);
        if (numbered) {
            ++ItsNumberTryCount;
            ++ItsNumberClearCount;
        }
    } else if (m < v) {
        UpdateRecord(m);
    }
}

bool GameRecord::SaveRecord()
{
    ItsFile->SetPartData(NumPack(ItsTotalCount, 8), TotalCountPos);
    ItsFile->SetPartData(NumPack(ItsClearCount, 8), ClearCountPos);
    ItsFile->SetPartData(NumPack(ItsGameNumber, 8), GameNumberPos);
    return ItsFile->Save();
}

void GameRecord::MakeRecordPrefs()
{
    QByteArray s(RecordStringSize, '\0');
    PackInto(s.data(), ItsGameType, 4);
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        PackInto(s.data() + DealPos(n) - 1, ItsRecordArrey[n] + RecordValueBias, 4);
    }
    PackInto(s.data() + VersionPos - 1, ItsOriginalVersion, 4);
    PackInto(s.data() + TotalCountPos - 1, ItsTotalCount, 8);
    PackInto(s.data() + ClearCountPos - 1, ItsClearCount, 8);
    PackInto(s.data() + GameNumberPos - 1, ItsGameNumber, 8);
    ItsFile->SetData(s);
}

int GameRecord::GetRecordStatus(int dealNumber)
{
    const int v = GetRecordValue(dealNumber);
    return v == 0 ? 0 : (v < 0 ? 1 : 2);
}

int GameRecord::GetRecordValue(int dealNumber)
{
    return IsDealIndex(dealNumber) ? ItsRecordArrey[dealNumber] : 0;
}

QString GameRecord::GetGameTypeName()
{
    if (ItsGameType < 0 || ItsGameType >= GameType::Count) {
        return QStringLiteral("不明");
    }
    return QString::fromUtf8(GameType::Names[ItsGameType]);
}
