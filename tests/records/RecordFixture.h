#pragma once

#include "records/GameRecord.h"
#include "support/PreferencesFixture.h"

#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <map>

// Records with their protected parts opened for the tests.
class TestRecord : public GameRecord {
public:
    using GameRecord::DrawLogPage;
    using GameRecord::GameRecord;
    using GameRecord::MakeDefault;
    using GameRecord::NumPack;
    using GameRecord::NumUnpack;
    int Version() const { return ItsOriginalVersion; }
};

// A preferences folder of its own for every test, with helpers that write
// the records files.
class RecordFixture : public PreferencesFixture {
protected:
    void SetUp() override
    {
        PreferencesFixture::SetUp();
        ASSERT_TRUE(QDir(Home.path()).mkpath("corvinel"));
    }

    QString RecordPath(int type = 0) const { return PrefPath(GameRecord::RecordFileName(type)); }

    // The record string of a new game type with some deals, counts and the
    // deal last started set; written as the records file of that type.
    static QByteArray RecordString(
        int type, const std::map<int, int>& values, int total = 0, int cleared = 0, int lastStarted = -1)
    {
        QByteArray s = TestRecord::NumPack(type, 4);
        for (int n = 0; n <= GameCardSet::LastDealNumber; ++n) {
            const auto it = values.find(n);
            s += TestRecord::NumPack((it == values.end() ? 0 : it->second) + 5000, 4);
        }
        s += TestRecord::NumPack(200, 4) + TestRecord::NumPack(total, 8) + TestRecord::NumPack(cleared, 8)
            + TestRecord::NumPack(lastStarted, 8);
        return s;
    }

    void WriteRecords(
        int type, const std::map<int, int>& values, int total = 0, int cleared = 0, int lastStarted = -1)
    {
        WriteBytes(RecordPath(type), "00" + RecordString(type, values, total, cleared, lastStarted));
    }

    // The two bytes of deal n in a records file (with its "00").
    static QByteArray DealBytes(const QByteArray& file, int n) { return file.mid(2 + 2 + 2 * n, 2); }
};
