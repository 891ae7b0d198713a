// The earlier version's FreeCell records, one of its two files of any content
// (which one is chosen when built) beside a real one of the other: taking them
// over and merging them keep every deal within the values the program keeps
// and the totals within their fields, with no more games cleared than
// started, and what is then saved reads back the same; earlier files refused
// as damaged change nothing.
#include "FuzzHome.h"

#include "records/GameRecord.h"

#include <QByteArray>

namespace {

constexpr int FreeCellType = 0;

// The earlier version's score file holds a byte per deal (32 and above:
// cleared in that many moves less 32, below: failed starts); its settings
// file is lines of text, the fifth and sixth the deals started and cleared.
#if CORVINEL_FUZZ_EARLIER_SCORE
constexpr const char* FuzzedName = "corvinel.point";
constexpr const char* CompanionName = "corvinel.pref";
QByteArray Companion()
{
    return QByteArrayLiteral("FreeCell\r1\r0\r1\r120\r45\r");
}
#else
constexpr const char* FuzzedName = "corvinel.pref";
constexpr const char* CompanionName = "corvinel.point";
QByteArray Companion()
{
    QByteArray score(GameCardSet::LastDealNumber, '\0');
    score[0] = 3;
    score[616] = 32 + 87;
    score[31999] = static_cast<char>(32 + 140);
    return score;
}
#endif

CORVINEL_FUZZ_CHECK void ExpectWithinBounds(GameRecord& records)
{
    int tried = 0;
    int cleared = 0;
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        const int v = records.GetRecordValue(n);
        FuzzHome::Expect(v >= -GameRecord::MaxRecordValue && v <= GameRecord::MaxRecordValue,
            "a deal's record lies within the values kept");
        tried += n >= 1 && v != 0 ? 1 : 0;
        cleared += n >= 1 && v > 0 ? 1 : 0;
    }
    FuzzHome::Expect(records.GetNumberTryCount() == tried && records.GetNumberClearCount() == cleared,
        "the deal counts agree with the deals");
    for (int total : { records.GetTotalCount(), records.GetClearCount() }) {
        FuzzHome::Expect(total >= 0 && total <= GameRecord::MaxCount, "the totals lie within their fields");
    }
    FuzzHome::Expect(
        records.GetClearCount() <= records.GetTotalCount(), "no more games cleared than started");
}

CORVINEL_FUZZ_CHECK void ExpectSame(GameRecord& again, GameRecord& records)
{
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        FuzzHome::Expect(again.GetRecordValue(n) == records.GetRecordValue(n), "the saved records read back");
    }
    FuzzHome::Expect(
        again.GetTotalCount() == records.GetTotalCount() && again.GetClearCount() == records.GetClearCount(),
        "the saved totals read back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzHome::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome::Clear();
    const QByteArray companion = Companion();
    FuzzHome::Write(QString::fromLatin1(CompanionName),
        reinterpret_cast<const uint8_t*>(companion.constData()), static_cast<size_t>(companion.size()));
    FuzzHome::Write(QString::fromLatin1(FuzzedName), data, size);

    const int deal = 1 + static_cast<int>(size % GameCardSet::LastDealNumber);
    GameRecord records(FreeCellType);
    records.GameStart(deal);
    FuzzHome::Expect(records.RefInportAvail(), "the earlier records are offered");
    const bool taken = records.InportRecord();
    // A score file of any content is taken over; a damaged settings file
    // refuses the whole take-over, and then nothing changes.
    FuzzHome::Expect(taken || !CORVINEL_FUZZ_EARLIER_SCORE, "the earlier records are taken over");
    if (!taken) {
        GameRecord untouched(FreeCellType);
        untouched.GameStart(deal);
        ExpectSame(records, untouched);
        FuzzHome::Expect(!records.MergeRecord(), "a refused take-over refuses a merge too");
        ExpectSame(records, untouched);
        return 0;
    }
    ExpectWithinBounds(records);
    FuzzHome::Expect(records.MergeRecord(), "the earlier records are merged");
    ExpectWithinBounds(records);
    FuzzHome::Expect(records.SaveRecord(), "the records are saved");

    GameRecord again(FreeCellType);
    ExpectSame(again, records);
    return 0;
}
