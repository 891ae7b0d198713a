// A records file of any content through the real reader: whatever it holds,
// every deal reads as never played, given up or cleared within the values
// the program keeps, the totals within their fields with no more games
// cleared than started, and after a start, an end and a save, a second
// reading finds exactly what the first one held.
// Bytes past a records file's length choose the start and the end.
#include "FuzzHome.h"

#include "records/GameRecord.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int GameType = 0;
constexpr size_t FileSize = 2 + GameRecord::RecordStringSize; // "00" and the record string

struct Snapshot {
    std::vector<int> values;
    int total, cleared, tried, numbersCleared, last;
    bool operator==(const Snapshot&) const = default;
};

CORVINEL_FUZZ_CHECK Snapshot Take(GameRecord& records)
{
    Snapshot s { {}, records.GetTotalCount(), records.GetClearCount(), records.GetNumberTryCount(),
        records.GetNumberClearCount(), records.RefGameNumber() };
    s.values.reserve(GameCardSet::LastDealNumber + 1);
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
    FuzzHome::Expect(s.cleared <= s.total, "no more games cleared than started");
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
    // The file is the input up to a records file's length; the bytes after
    // it name a deal to start and the moves of its clear (a file's own first
    // bytes are the same in every sound file, so they would never clear).
    const size_t fileSize = std::min<size_t>(size, FileSize);
    const uint8_t* after = data + fileSize;
    const size_t left = size - fileSize;
    FuzzHome::Clear();
    FuzzHome::Write(GameRecord::RecordFileName(GameType), data, fileSize);
    GameRecord records(GameType);
    Take(records);
    const int deal = left >= 2 ? (after[0] << 8 | after[1]) % (GameCardSet::LastDealNumber + 1) : 1;
    records.GameStart(deal);
    if (left >= 3 && after[2] % 2 == 0) {
        records.GameEnd(after[2] * 20);
    }
    const Snapshot held = Take(records);
    FuzzHome::Expect(records.SaveRecord(), "the records are saved");
    GameRecord again(GameType);
    FuzzHome::Expect(Take(again) == held, "the saved records read back as they were held");
    return 0;
}
