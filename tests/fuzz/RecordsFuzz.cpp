// A records file of any content through the real reader: whatever it holds,
// every deal reads as never played, given up or cleared within the values
// the program keeps, the totals within their fields, and after a start, an
// end and a save, a second reading finds exactly what the first one held.
#include "FuzzHome.h"

#include "records/GameRecord.h"

#include <vector>

namespace {

constexpr int GameType = 0;

struct Snapshot {
    std::vector<int> values;
    int total, cleared, tried, numbersCleared, last;
    bool operator==(const Snapshot&) const = default;
};

CORVINEL_FUZZ_CHECK Snapshot Take(GameRecord& records)
{
    Snapshot s { {}, records.GetTotalCount(), records.GetClearCount(), records.GetNumberTryCount(),
        records.GetNumberClearCount(), records.RefGameNumber() };
    int tried = 0;
    int cleared = 0;
    for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
        const int v = records.GetRecordValue(n);
        FuzzHome::Expect(v >= -GameRecord::MaxRecordValue && v <= GameRecord::MaxRecordValue,
            "a deal's record lies within the values kept");
        tried += n >= 1 && v != 0 ? 1 : 0;
        cleared += n >= 1 && v > 0 ? 1 : 0;
        s.values.push_back(v);
    }
    FuzzHome::Expect(s.tried == tried && s.numbersCleared == cleared, "the deal counts agree with the deals");
    FuzzHome::Expect(s.total >= 0 && s.total <= GameRecord::MaxCount && s.cleared >= 0
            && s.cleared <= GameRecord::MaxCount,
        "the totals lie within their fields");
    FuzzHome::Expect(
        s.last >= -1 && s.last <= GameCardSet::LastDealNumber, "the last deal is a deal or none");
    return s;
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
    FuzzHome::Write(GameRecord::RecordFileName(GameType), data, size);
    GameRecord records(GameType);
    Take(records);
    // The input's first bytes name a deal to start and the moves of its clear.
    const int deal = size >= 2 ? (data[0] << 8 | data[1]) % (GameCardSet::LastDealNumber + 1) : 1;
    records.GameStart(deal);
    if (size >= 3 && data[2] % 2 == 0) {
        records.GameEnd(data[2] * 20);
    }
    const Snapshot held = Take(records);
    FuzzHome::Expect(records.SaveRecord(), "the records are saved");
    GameRecord again(GameType);
    FuzzHome::Expect(Take(again) == held, "the saved records read back as they were held");
    return 0;
}
