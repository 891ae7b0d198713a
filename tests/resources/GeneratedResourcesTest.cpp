/*
 * Checks the pictures, sounds and cursors that the build generates against what the drawing and
 * sound code relies on: that each file loads, that it has the expected sizes and cell layouts, and
 * that ink, colours, masks and levels sit where they belong. Pictures are read as PNG files by
 * name from the build's resource folder, and sounds go through ReadWav, which gives up on any
 * layout but one. Cursors come from the Qt resource system instead. The tests share no state; each
 * one loads afresh whatever it inspects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <set>
#include <vector>

namespace {
QString ResourcePath(const QString& file)
{
    // The folder comes from the CORVINEL_RESOURCE_DIR macro, so the tests read the files wherever
    // the build wrote them.
    return QDir(QStringLiteral(CORVINEL_RESOURCE_DIR)).filePath(file);
}

QImage Load(const char* name)
{
    // A missing or unreadable file gives a null QImage rather than an error; EveryPictureLoads is
    // the test that catches that.
    return QImage(ResourcePath(QString::fromLatin1(name) + ".png"));
}

bool IsPureWhite(QRgb pixel)
{
    // The alpha byte is masked off, so an opaque white pixel and a fully transparent white one
    // both count; the tests treat pure white as the unpainted colour. For example, 0x00FFFFFF and
    // 0xFFFFFFFF match, while 0xFFFEFFFF does not.
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

struct PictureSize {
    const char* name;
    int width, height;
};

// Sizes the drawing code relies on: card sheets and their cells, outline and
// mark cells, the strip's background, button groups and 11-pixel messages,
// the map's background and page cells, the about box's 32 x 32 pictures.
const PictureSize BoundSizes[] = {
    { "CardsPict0", 672, 256 },
    { "CardsPict1", 672, 256 },
    { "CardsPict2", 672, 256 },
    { "BlankCardPict", 95, 63 },
    { "BlankMarkPict0", 42, 168 },
    { "BlankMarkPict1", 42, 168 },
    { "BlankMarkPict2", 42, 168 },
    { "PanelPict", 1200, 30 },
    { "GameButtonPictB", 77, 18 },
    { "CtrlButtonPictB", 77, 18 },
    { "GameButtonPictN1", 77, 18 },
    { "GameButtonPictR4", 77, 18 },
    { "CtrlButtonPictN2", 77, 18 },
    { "CtrlButtonPictR3", 77, 18 },
    { "ButtonPictM1", 77, 18 },
    { "ButtonPictM4", 77, 18 },
    { "MsgDigitPict", 7, 121 },
    { "MsgGameTypePict", 90, 77 },
    { "MsgMarkPict", 8, 11 },
    { "MsgWelcomePict", 98, 11 },
    { "MsgNewYearPict", 168, 11 },
    { "MsgRecordPict", 56, 11 },
    { "MsgNaPict", 24, 11 },
    { "MsgMovePict", 48, 11 },
    { "MsgClearedPict", 64, 11 },
    { "GameMapBackPict", 550, 333 },
    { "GameMapZoomPict", 175, 320 },
    { "IconPict", 32, 32 },
    { "MakerLogoPict", 32, 32 },
    { "TargetSystemPict", 16, 40 },
    { "FcMasterPict", 300, 280 },
    { "MenuIcon01Pict", 16, 16 },
    { "MenuIcon15Pict", 16, 16 },
};

// The full list EveryPictureLoads walks, including pictures such as the banners and clear pictures
// whose size is not fixed.
const char* const AllPictures[] = { "IconPict", "MakerLogoPict", "TargetSystemPict", "CardsPict0",
    "CardsPict1", "CardsPict2", "ClearDsPict", "ClearGlPict", "ClearSvPict", "FcMasterPict", "Banner0Pict",
    "Banner1Pict", "Banner2Pict", "PanelPict", "GameButtonPictB", "GameButtonPictN1", "GameButtonPictN2",
    "GameButtonPictN3", "GameButtonPictN4", "GameButtonPictR1", "GameButtonPictR2", "GameButtonPictR3",
    "GameButtonPictR4", "CtrlButtonPictB", "CtrlButtonPictN1", "CtrlButtonPictN2", "CtrlButtonPictN3",
    "CtrlButtonPictN4", "CtrlButtonPictR1", "CtrlButtonPictR2", "CtrlButtonPictR3", "CtrlButtonPictR4",
    "ButtonPictM1", "ButtonPictM2", "ButtonPictM3", "ButtonPictM4", "MsgDigitPict", "MsgGameTypePict",
    "MsgWelcomePict", "MsgNewYearPict", "MsgMarkPict", "MsgRecordPict", "MsgNaPict", "MsgMovePict",
    "MsgClearedPict", "BlankCardPict", "BlankMarkPict0", "BlankMarkPict1", "BlankMarkPict2",
    "GameMapBackPict", "GameMapZoomPict", "MenuIcon01Pict", "MenuIcon02Pict", "MenuIcon03Pict",
    "MenuIcon04Pict", "MenuIcon05Pict", "MenuIcon06Pict", "MenuIcon07Pict", "MenuIcon10Pict",
    "MenuIcon11Pict", "MenuIcon12Pict", "MenuIcon13Pict", "MenuIcon14Pict", "MenuIcon15Pict" };

const char* const AllSounds[] = { "AlartSnd", "BeepSnd", "Card0Snd", "Card1Snd", "CardOffSnd", "ClearSnd",
    "ClickSnd", "RedoSnd", "SilenceSnd", "SoundVolSnd", "StopSnd", "UndoSnd", "WelcomeSnd" };

// ok stays false until every header check has passed, and rate and samples mean something only
// then.
struct Wav {
    bool ok = false;
    int rate = 0;
    std::vector<qint16> samples;
};

// A strict reader of the one format the program ships: RIFF/WAVE, PCM,
// mono, 16 bits.
Wav ReadWav(const char* name)
{
    Wav wav;
    QFile file(ResourcePath(QString::fromLatin1(name) + ".wav"));
    if (!file.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray bytes = file.readAll();
    // 44 bytes is the fixed header this reader accepts, with "WAVE" at offset 8 followed directly
    // by the "fmt " chunk, so any extra chunk placed first is rejected.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt ")
        return wav;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    // Offsets 20, 22 and 34 hold the format tag (1 for PCM), the channel count and the bits per
    // sample.
    const bool pcm16mono = qFromLittleEndian<quint16>(d + 20) == 1 && qFromLittleEndian<quint16>(d + 22) == 1
        && qFromLittleEndian<quint16>(d + 34) == 16;
    const quint32 dataBytes = qFromLittleEndian<quint32>(d + 40);
    // The data chunk must start at 36 and fill the rest of the file exactly. For example, 1000
    // samples give dataBytes 2000 and a file of 2044 bytes; trailing chunks or padding fail the
    // check.
    if (!pcm16mono || bytes.mid(36, 4) != "data" || dataBytes + 44 != quint32(bytes.size()))
        return wav;
    wav.rate = int(qFromLittleEndian<quint32>(d + 24));
    // Each sample is two bytes, little-endian and signed, read from offset 44 onward.
    for (quint32 i = 0; i < dataBytes / 2; ++i)
        wav.samples.push_back(qFromLittleEndian<qint16>(d + 44 + 2 * i));
    wav.ok = true;
    return wav;
}
}

TEST(GeneratedPictures, EveryPictureLoads)
{
    for (const char* name : AllPictures)
        EXPECT_FALSE(Load(name).isNull()) << name;
}

TEST(GeneratedPictures, SizesThatTheDrawingCodeRelyOn)
{
    for (const PictureSize& entry : BoundSizes) {
        const QImage image = Load(entry.name);
        EXPECT_EQ(image.size(), QSize(entry.width, entry.height)) << entry.name;
    }
    // Pictures centred or overlaid by the size of another must match it.
    EXPECT_EQ(Load("Banner0Pict").size(), Load("Banner1Pict").size());
    EXPECT_EQ(Load("ClearDsPict").size(), Load("ClearGlPict").size());
    EXPECT_EQ(Load("ClearSvPict").size(), Load("ClearGlPict").size());
}

TEST(GeneratedPictures, CardFacesHaveNoTransparentWhiteInside)
{
    // A sheet holds 13 numbers across and 4 marks down, in 48 x 64 cells: 13 × 48 = 624, plus the
    // back at x 624, gives the 672 width, and 4 × 64 gives 256.
    for (const char* name : { "CardsPict0", "CardsPict1", "CardsPict2" }) {
        const QImage sheet = Load(name);
        int white = 0;
        for (int mark = 0; mark < 4; ++mark) {
            for (int number = 0; number < 13; ++number) {
                // The inside of each face, clear of the rounded corners.
                for (int y = 4; y < 59; ++y) {
                    // This scans x 4 to 42 and y 4 to 58 of every face.
                    for (int x = 4; x < 43; ++x)
                        white += IsPureWhite(sheet.pixel(48 * number + x, 64 * mark + y));
                }
            }
        }
        EXPECT_EQ(white, 0) << name;
    }
}

TEST(GeneratedPictures, CardSheetCellsAreDistinctAndUndrawnPartsStayTransparent)
{
    for (const char* name : { "CardsPict0", "CardsPict1", "CardsPict2" }) {
        const QImage sheet = Load(name);
        std::set<QByteArray> faces;
        for (int mark = 0; mark < 4; ++mark) {
            for (int number = 0; number < 13; ++number) {
                // The cell is 47 x 63, which leaves out the undrawn column and row, so that faces
                // differing only there would still count as equal.
                const QImage cell = sheet.copy(48 * number, 64 * mark, 47, 63);
                faces.insert(
                    QByteArray(reinterpret_cast<const char*>(cell.constBits()), int(cell.sizeInBytes())));
                // The 48th column and 64th row of a cell are never drawn.
                EXPECT_TRUE(IsPureWhite(sheet.pixel(48 * number + 47, 64 * mark + 30))) << name;
                EXPECT_TRUE(IsPureWhite(sheet.pixel(48 * number + 20, 64 * mark + 63))) << name;
            }
        }
        // 52 distinct byte strings means no two faces share a picture.
        EXPECT_EQ(faces.size(), 52u) << name;
        // The back fills the middle of its 46 x 64 area.
        EXPECT_FALSE(IsPureWhite(sheet.pixel(624 + 23, 192 + 32))) << name;
    }
    EXPECT_NE(Load("CardsPict0"), Load("CardsPict1"));
    EXPECT_NE(Load("CardsPict1"), Load("CardsPict2"));
}

TEST(GeneratedPictures, MarksFollowTwoColours)
{
    // Marks 0 and 2 share one ink, 1 and 3 the other: compare the reddest
    // pixel of each ace.
    const QImage sheet = Load("CardsPict0");
    // The score is red minus green, taken at its highest over the ace cell (number 0). Black ink
    // scores near 0, and red ink scores high.
    auto reddest = [&](int mark) {
        int best = 0;
        for (int y = 0; y < 63; ++y) {
            for (int x = 0; x < 47; ++x) {
                const QRgb p = sheet.pixel(x, 64 * mark + y);
                best = std::max(best, qRed(p) - qGreen(p));
            }
        }
        return best;
    };
    EXPECT_LT(reddest(0), 60);
    EXPECT_LT(reddest(2), 60);
    EXPECT_GT(reddest(1), 120);
    EXPECT_GT(reddest(3), 120);
}

TEST(GeneratedPictures, OutlinesAndMarksHaveInkInEveryCell)
{
    const QImage blank = Load("BlankCardPict");
    for (int x0 : { 0, 48 }) {
        // BlankCardPict holds two outlines, at x 0 and x 48. Each must have ink on its top edge at
        // y 0 and none at its middle row, y 31.
        EXPECT_FALSE(IsPureWhite(blank.pixel(x0 + 23, 0))) << x0;
        EXPECT_TRUE(IsPureWhite(blank.pixel(x0 + 23, 31))) << x0;
    }
    for (const char* name : { "BlankMarkPict0", "BlankMarkPict1", "BlankMarkPict2" }) {
        const QImage marks = Load(name);
        // A 42 x 168 picture is 2 columns by 8 rows of 21-pixel cells, and each cell needs more
        // than 20 inked pixels.
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 8; ++row) {
                int ink = 0;
                for (int y = 0; y < 21; ++y) {
                    for (int x = 0; x < 21; ++x)
                        ink += !IsPureWhite(marks.pixel(21 * column + x, 21 * row + y));
                }
                EXPECT_GT(ink, 20) << name << " column " << column << " row " << row;
            }
        }
    }
}

// The deal number's mark follows the 90-pixel name cell directly: every
// name, however long, must end a few pixels short of it.
TEST(GeneratedPictures, GameNamesKeepClearOfTheDealNumbersMark)
{
    const QImage names = Load("MsgGameTypePict");
    // The top-right pixel is taken as the background colour. Every other colour counts as ink.
    const QRgb ground = names.pixel(names.width() - 1, 0);
    // Seven names, each in an 11-pixel row, make the 77-pixel height.
    for (int type = 0; type < 7; ++type) {
        int inkRight = -1;
        for (int y = 11 * type; y < 11 * (type + 1); ++y) {
            for (int x = 0; x < names.width(); ++x) {
                if (names.pixel(x, y) != ground)
                    inkRight = std::max(inkRight, x);
            }
        }
        EXPECT_GT(inkRight, 20) << "type " << type << " has a name";
        // With a width of 90, the rightmost ink may sit at x 85 at most, which leaves at least
        // four background columns before the mark.
        EXPECT_LE(inkRight, names.width() - 5) << "type " << type;
    }
}

TEST(GeneratedPictures, EachButtonMaskCoversOnlyItsOwnButton)
{
    for (int k = 0; k < 4; ++k) {
        const QImage mask = Load(("ButtonPictM" + std::to_string(k + 1)).c_str());
        for (int other = 0; other < 4; ++other) {
            // Buttons are 19 pixels apart, and each is sampled at x 10 within it and at y 9, the
            // middle of the 18-pixel height. For example, mask 2 must be dark at x 48 and light at
            // x 10, 29 and 67.
            const int x = 19 * other + 10;
            EXPECT_EQ(qGray(mask.pixel(x, 9)) < 128, other == k) << "mask " << k << " at button " << other;
        }
    }
}

TEST(GeneratedSounds, EveryFileIsMono16BitPcm)
{
    for (const char* name : AllSounds) {
        const Wav wav = ReadWav(name);
        // The ASSERT stops the whole test at the first file ReadWav rejects.
        ASSERT_TRUE(wav.ok) << name;
        EXPECT_EQ(wav.rate, 44100) << name;
        EXPECT_FALSE(wav.samples.empty()) << name;
    }
}

TEST(GeneratedSounds, DealStepIsShortAndSilenceIsSilent)
{
    const Wav deal = ReadWav("Card1Snd");
    // The sample count times 1000 over the rate gives whole milliseconds. For example, 2000
    // samples at 44100 give 45, which passes.
    EXPECT_LT(deal.samples.size() * 1000 / deal.rate, 50u);
    const Wav silence = ReadWav("SilenceSnd");
    for (qint16 s : silence.samples)
        ASSERT_EQ(s, 0);
}

TEST(GeneratedSounds, SoundsAreDistinctUnclippedAndEndQuietly)
{
    std::set<std::vector<qint16>> seen;
    for (const char* name : AllSounds) {
        const Wav wav = ReadWav(name);
        // insert returns false for a sample vector already seen, so any two identical files fail
        // here.
        EXPECT_TRUE(seen.insert(wav.samples).second) << name << " repeats another sound";
        if (std::string(name) == "SilenceSnd")
            continue;
        int peak = 0;
        for (qint16 s : wav.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << name;
        // The peak must stay below 32767, so no sample reaches full scale; -32768 would give 32768
        // and fail too.
        EXPECT_LT(peak, 32767) << name;
        // A last sample under 64 means the sound ends near zero. The first sample only has to be
        // under 2000.
        EXPECT_LT(std::abs(int(wav.samples.back())), 64) << name;
        EXPECT_LT(std::abs(int(wav.samples.front())), 2000) << name;
    }
}

TEST(GeneratedCursors, SixCursorsWithHotSpots)
{
    for (int number = 168; number <= 173; ++number) {
        const QImage cursor(QStringLiteral(":/cursors/%1.png").arg(number));
        ASSERT_FALSE(cursor.isNull()) << number;
        EXPECT_EQ(cursor.size(), QSize(32, 32)) << number;
        EXPECT_TRUE(cursor.hasAlphaChannel()) << number;
        // The hot spot is stored as PNG text under the key "HotSpot", written as "x,y", and it
        // must fall inside the 32 x 32 image.
        const QStringList hot = cursor.text(QStringLiteral("HotSpot")).split(',');
        ASSERT_EQ(hot.size(), 2) << number;
        const QPoint spot(hot[0].toInt(), hot[1].toInt());
        EXPECT_TRUE(cursor.rect().contains(spot)) << number;
    }
}
