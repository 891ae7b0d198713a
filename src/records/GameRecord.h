#pragma once

#include "cards/GameCardSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ApplPreferences;
class PagePrinter;
namespace platform {
class Graphics;
}

// The records of one game type: per deal number how it went, and the totals.
// They live in one records file per game type as a fixed binary record string
// of excess-3 packed decimal numbers, which earlier files and later versions
// share byte for byte.
class GameRecord {
public:
    static constexpr int MaxRecordValue = 4999; // fewest moves / most failed starts kept
    static constexpr int MaxCount = 99999999; // largest value of the 8-digit count fields

    // Byte positions (1-based) of the record string.
    static constexpr int FirstDealPos = 3; // deal n at 2n + 3
    static constexpr int VersionPos = 64005;
    static constexpr int TotalCountPos = 64007;
    static constexpr int ClearCountPos = 64011;
    static constexpr int GameNumberPos = 64015;
    static constexpr int RecordStringSize = 64018;

    static constexpr int NewVersionStamp = 200;
    static constexpr int RecordValueBias = 5000; // a stored 5000 is record value 0

    explicit GameRecord(int gameType);
    virtual ~GameRecord();

    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // Writes the totals into the record string and saves the file when the
    // string changed. False when the file could not be written: the records
    // stay in memory so that a later save can try again.
    virtual bool SaveRecord();

    virtual void GameStart(int dealNumber);
    virtual void GameEnd(int moves);

    // Take-over of the earlier version's FreeCell records. Both read the
    // earlier files before touching anything and return false, with the
    // records unchanged, when the game type is not FreeCell, the score file
    // cannot be read, or the settings file is damaged.
    virtual bool InportRecord();
    virtual bool RefInportAvail();
    virtual bool MergeRecord();
    virtual bool RefMergeAvail();

    virtual int GetRecordStatus(int dealNumber);
    virtual int GetTotalCount() { return ItsTotalCount; }
    virtual int GetClearCount() { return ItsClearCount; }
    virtual int GetNumberTryCount() { return ItsNumberTryCount; }
    virtual int GetNumberClearCount() { return ItsNumberClearCount; }
    virtual int RefGameType() { return ItsGameType; }
    virtual int RefGameNumber() { return ItsGameNumber; }
    virtual QString GetGameTypeName();
    virtual int GetRecordValue(int dealNumber);

    // Writes the text report to the file at path through a shadow file,
    // replacing any file there; false when it could not be written.
    virtual bool ExportLog(const QString& path);
    // Draws the page onto the open printer's surface; false when the printer
    // has no surface.
    virtual bool PrintLog(PagePrinter& printer);

    // A rate for people: part / whole in per cent to the nearest hundredth,
    // with two decimals and at least one digit before the point ("##0.00");
    // nothing over nothing is 0.00.
    static QString RateText(int part, int whole);

    // The file name of the records of a game type in the preferences folder.
    static QString RecordFileName(int gameType);
    // The name suggested for the text report of a game type.
    static QString ExportFileName(int gameType);

protected:
    virtual void LoadRecord();
    static QByteArray NumPack(int value, int digits);
    static int NumUnpack(QByteArrayView bytes);
    virtual void UpdateRecord(int value);
    virtual QByteArray MakeDefault();
    virtual int TestInportStatus();
    virtual void MakeRecordPrefs();

    // The report's text and the page, apart from where they go.
    QByteArray MakeLogText();
    void DrawLogPage(platform::Graphics& g);

    std::vector<int32_t> ItsRecordArrey;
    int ItsGameType = 0;
    std::unique_ptr<ApplPreferences> ItsFile;
    int ItsTotalCount = 0;
    int ItsClearCount = 0;
    int ItsGameNumber = -1;
    int ItsNumberTryCount = 0;
    int ItsNumberClearCount = 0;
    int ItsOriginalVersion = 0;
    int ItsInportStatus = 0;

private:
    bool IsDealIndex(int n) const { return n >= 0 && n <= GameCardSet::LastDealNumber; }
    void CountStart();
    // The start of the deal last started is counted and no clear has used it
    // yet; a clear without one counts a start of its own, so that games
    // cleared never outnumber games started.
    bool IsStartUnused = false;
    void CountNumbers();
    // NumPack into (digits + 1) / 2 bytes at `at`.
    static void PackInto(char* at, int value, int digits);
    struct EarlierRecords {
        QByteArray score; // one byte per deal from deal 1
        int started = 0;
        int cleared = 0;
    };
    // The earlier version's records, when these are FreeCell records and its
    // files can be read and are sound.
    std::optional<EarlierRecords> ReadEarlier();
    // Adds the earlier version's records to these.
    void MergeEarlier(const EarlierRecords& earlier);
    QString RateLine(int line);
};
