/*
 * Tests the catalogue's loading and caching of sounds, pictures and cursors from files that each
 * test writes into a temporary directory. The fixture silences sound, points the resource and
 * cursor folders at that directory and resets the catalogue around every test. Its helpers write a
 * tiny WAV, a 2 x 1 PNG or a numbered cursor PNG. The tests pin which results are kept, which
 * failures are remembered and which are retried.
 */
#include "app/ResourceCatalogue.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ResourceCursor.h"
#include "platform/ResourceFolder.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Encodes v little-endian in exactly `bytes` bytes, low byte first, and drops any higher bytes;
// Le(16000, 2) gives 0x80 then 0x3E.
QByteArray Le(quint32 v, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i) {
        out[i] = char((v >> (8 * i)) & 0xFF);
    }
    return out;
}

QByteArray SilentWave()
{
    // The PCM format block of a WAV file: format 1, one channel, 8000 samples a second, 16000
    // bytes a second (the rate times the 2-byte frame) and 16 bits a sample.
    const QByteArray format = Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
    const QByteArray data(16, '\0');
    // Sizes come from the bytes actually built. The RIFF size is 4 + 8 + 16 + 8 + 16 = 52, which
    // leaves out the RIFF tag and the size field itself.
    const QByteArray body
        = "WAVE" + QByteArray("fmt ") + Le(format.size(), 4) + format + "data" + Le(data.size(), 4) + data;
    return "RIFF" + Le(body.size(), 4) + body;
}

// A fresh catalogue over a temporary resource folder and cursor folder.
class ResourceCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Sound::SetSilentForTest(true);
        platform::SetResourceFolderForTest(Folder.path());
        platform::SetResourceCursorFolderForTest(Folder.path());
        ResetResourceCatalogueForTest();
    }
    void TearDown() override
    {
        // Reset before the folders are let go, so no entry loaded from this directory is handed to
        // a later test.
        ResetResourceCatalogueForTest();
        platform::SetResourceFolderForTest(QString());
        platform::SetResourceCursorFolderForTest(QString());
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }
    void AddSound(const char* name)
    {
        QFile file(Path(QString::fromLatin1(name) + ".wav"));
        // An ASSERT that fails inside a helper returns from the helper only; the calling test
        // carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SilentWave());
    }
    // A 2 x 1 picture: red, then white.
    void AddPicture(const char* name)
    {
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(1, 0, qRgb(255, 255, 255));
        ASSERT_TRUE(image.save(Path(QString::fromLatin1(name) + ".png")));
    }
    // The hot spot is stored as a "HotSpot" text entry of the PNG and is left out when hotSpot is
    // null; the file is named by the cursor's number alone.
    void AddCursor(int number, const char* hotSpot)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::black);
        if (hotSpot) {
            image.setText(QStringLiteral("HotSpot"), QString::fromLatin1(hotSpot));
        }
        ASSERT_TRUE(image.save(Path(QStringLiteral("%1.png").arg(number))));
    }

    QTemporaryDir Folder;
};

} // namespace

TEST_F(ResourceCatalogueTest, SoundIsLoadedOnceAndKeptEvenWhenItsFileGoes)
{
    AddSound("ClickSnd");
    platform::Sound* first = ClickSnd();
    ASSERT_NE(first, nullptr);
    QFile::remove(Path("ClickSnd.wav"));
    EXPECT_EQ(ClickSnd(), first);
}

TEST_F(ResourceCatalogueTest, MissingSoundIsNeverTriedAgain)
{
    EXPECT_EQ(StopSnd(), nullptr);
    AddSound("StopSnd");
    EXPECT_EQ(StopSnd(), nullptr);
    EXPECT_EQ(StopSnd(), nullptr);
}

TEST_F(ResourceCatalogueTest, SoundWithoutAResourceFolderIsNeverTriedAgain)
{
    platform::SetResourceFolderForTest(Path("no such folder"));
    EXPECT_EQ(WelcomeSnd(), nullptr);
    platform::SetResourceFolderForTest(Folder.path());
    AddSound("WelcomeSnd");
    // A failure caused by a missing folder is remembered too, even after the folder is back and
    // holds the file.
    EXPECT_EQ(WelcomeSnd(), nullptr);
}

TEST_F(ResourceCatalogueTest, MissingPictureIsFoundAtALaterCallAndThenKept)
{
    EXPECT_EQ(MsgDigitPict(), nullptr);
    AddPicture("MsgDigitPict");
    platform::Picture* found = MsgDigitPict();
    ASSERT_NE(found, nullptr);
    QFile::remove(Path("MsgDigitPict.png"));
    EXPECT_EQ(MsgDigitPict(), found);
}

TEST_F(ResourceCatalogueTest, UnreadablePictureGivesNone)
{
    QFile file(Path("IconPict.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_EQ(IconPict(), nullptr);
}

// Each picture is drawn over a blue 2 x 1 target. Its red pixel covers the blue in every case, and
// its white pixel lets the blue show only for entries that drop white, so one pixel tells the two
// kinds apart.
TEST_F(ResourceCatalogueTest, OnlyTransparentEntriesLeaveOutTheirWhite)
{
    struct Case {
        const char* name;
        platform::Picture* (*accessor)();
        bool transparent;
    };
    const Case cases[] = {
        { "BlankCardPict", BlankCardPict, true },
        { "GameButtonPictN3", GameButtonPictN3, true },
        { "Banner2Pict", Banner2Pict, true },
        { "PanelPict", PanelPict, false },
        { "Banner1Pict", Banner1Pict, false },
        { "ButtonPictM1", ButtonPictM1, false },
    };
    for (const Case& c : cases) {
        AddPicture(c.name);
        platform::Picture* picture = c.accessor();
        ASSERT_NE(picture, nullptr) << c.name;
        platform::Picture target(2, 1);
        target.GetGraphics()->SetForeColor(0x0000FF);
        target.GetGraphics()->FillRect(0, 0, 2, 1);
        target.GetGraphics()->DrawPicture(*picture, 0, 0);
        EXPECT_EQ(target.Pixel(0, 0), 0xFF0000u) << c.name;
        EXPECT_EQ(target.Pixel(1, 0), c.transparent ? 0x0000FFu : 0xFFFFFFu) << c.name;
    }
}

TEST_F(ResourceCatalogueTest, CursorsComeByNumberWithTheirHotSpotAndAreRetriedWhenMissing)
{
    // Null before the files exist and found after they do, so a missing cursor is retried.
    EXPECT_EQ(ClearCursor(), nullptr);
    AddCursor(168, "3,5");
    AddCursor(173, "garbled");
    const QCursor* spade = SpadeCursor();
    ASSERT_NE(spade, nullptr);
    EXPECT_EQ(spade->hotSpot(), QPoint(3, 5));
    EXPECT_EQ(SpadeCursor(), spade);
    const QCursor* clear = ClearCursor();
    ASSERT_NE(clear, nullptr);
    // SpadeCursor's 3,5 comes from 168.png, so this (0, 0) comes from 173.png: hot spot text that
    // can't be read falls back to the origin.
    EXPECT_EQ(clear->hotSpot(), QPoint(0, 0));
    EXPECT_EQ(ButtonCursor(), nullptr);
}

TEST(ResourceCatalogueData, BuiltInCursorsAreAllPresentWhenLinked)
{
    // Runs without the fixture, and only when the cursor images are compiled in as Qt resources.
    if (!QFile::exists(QStringLiteral(":/cursors/168.png"))) {
        GTEST_SKIP() << "the program's cursors are not linked into this build";
    }
    ResetResourceCatalogueForTest();
    for (auto accessor : { SpadeCursor, ButtonCursor, CrossCursor, NopCursor, AutoCursor, ClearCursor }) {
        EXPECT_NE(accessor(), nullptr);
    }
}
