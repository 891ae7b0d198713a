/*
 * Tests the dialog that takes the earlier version's records over, either replacing the current
 * ones or merging into them. WriteFiles sets up FreeCell records, an earlier-version points file
 * and preferences file, and optionally a fault that makes the points file unreadable. Each case
 * restarts the program, shows the dialog modally through WhileShown, acts on it, and then checks
 * the records, the strip, the alert sound, the notices and whether a transfer or merge is offered
 * afterwards. TearDown clears the file-fault and notice hooks before the base fixture's own.
 */
#include "DialogFrame.h"
#include "ProgramRun.h"

#include "platform/Files.h"
#include "platform/Notice.h"
#include "windows/RecordInportDialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The deal that Start leaves in play, taken from the records' last-deal entry.
constexpr int InPlay = 1234;
constexpr int Other = 7;

class RecordInportDialogTest : public ProgramRun {
protected:
    // FreeCell records with the deal in play started once and another deal
    // failed three times, and the earlier version's files beside them.
    void WriteFiles(bool earlierReadable = true)
    {
        WriteRecords(0, { { InPlay, -1 }, { Other, -3 } }, 50, 20, InPlay);
        // One byte per deal, indexed from deal 1.
        QByteArray point(GameCardSet::LastDealNumber, '\0');
        point[InPlay - 1] = 40; // cleared in 8 moves
        point[Other - 1] = 5; // five failed starts
        WriteBytes(PrefPath("corvinel.point"), point);
        // Present, but not to be read (as without permission).
        platform::SetFileFaultForTest([earlierReadable](platform::FileStep step, const QString& path) {
            // The fault covers only opening the points file, and only when the case asks for it to
            // be unreadable.
            return !earlierReadable && step == platform::FileStep::Open && path.endsWith("corvinel.point");
        });
        WriteBytes(PrefPath("corvinel.pref"), "a\rb\rc\rd\r12\r4\r");
    }
    // The hooks are cleared before the base fixture's TearDown, so a fault or sink from one case
    // cannot reach the next program.
    void TearDown() override
    {
        platform::SetFileFaultForTest({});
        platform::SetNoticeSinkForTest({});
        ProgramRun::TearDown();
    }
    // The value in the records that the field holds in memory, not the file's.
    int Value(int deal) const { return field->RefGameRecord()->GetRecordValue(deal); }
};

TEST_F(RecordInportDialogTest, OffersTransferAndMergeOnlyWhereTheRecordsAllowThem)
{
    WriteFiles();
    Start();
    RecordInportDialog* dialog = RecordInportDialog::Instance();
    EXPECT_EQ(RecordInportDialog::Instance(), dialog) << "one at a time";
    ExpectFixedFrame(dialog, "成績の移行", QSize(340, 200));
    ExpectPlaced({
        { dialog->CancellButton(), { 180, 170, 50, 20 }, "取消" },
        { dialog->OkButton(), { 250, 170, 50, 20 }, "移行" },
        { dialog->GroupBox1(), { 20, 10, 300, 150 }, "成績の移行" },
        { dialog->InportButton(), { 35, 35, 80, 20 }, "転送" },
        { dialog->MergeButton(), { 35, 85, 80, 20 }, "併合" },
        { dialog->StaticText1(), { 60, 60, 250, 20 }, "現在の成績を消してデータを読込みます。" },
        { dialog->StaticText2(), { 60, 110, 250, 40 },
            "現在の成績に読込んだデータを加算します。\n既に移行済の場合は使用できません。" },
        { dialog->StaticText3(), { 30, 170, 80, 20 }, "処理中です。" },
    });
    const QString shown[] = { dialog->CancellButton()->text(), dialog->OkButton()->text(),
        dialog->GroupBox1()->title(), dialog->InportButton()->text(), dialog->MergeButton()->text(),
        dialog->StaticText1()->text(), dialog->StaticText2()->text(), dialog->StaticText3()->text() };
    const QStringList expected = { "取消", "移行", "成績の移行", "転送", "併合",
        "現在の成績を消してデータを読込みます。",
        "現在の成績に読込んだデータを加算します。\n既に移行済の場合は使用できません。", "処理中です。" };
    EXPECT_EQ(QStringList(std::begin(shown), std::end(shown)), expected);
    EXPECT_FALSE(dialog->OkButton()->isDefault());
    EXPECT_FALSE(dialog->StaticText3()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->StaticText3()->palette().color(QPalette::WindowText), QColor(0xFF0000));
    // Neither choice is checked before the dialog is shown; being shown selects transfer.
    EXPECT_FALSE(dialog->InportButton()->isChecked() || dialog->MergeButton()->isChecked())
        << "before it opens";

    struct Offer {
        const char* what;
        int gameType;
        bool earlierFiles;
        bool transfer;
        bool merge;
    };
    // Another game type disables both choices, as does a missing points file.
    const Offer offers[] = {
        { "FreeCell never taken over", 0, true, true, true },
        { "no earlier files", 0, false, false, false },
        { "another game type", 2, true, false, false },
    };
    dialog->Close();
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.what);
        TearDown();
        SetUp();
        WriteFiles();
        if (!o.earlierFiles) {
            QFile::remove(PrefPath("corvinel.point"));
        }
        // The game type digit sits at index 21, the second of the two type bytes.
        Start(QByteArray("10006600100*********0") + char('0' + o.gameType) + "00001");
        RecordInportDialog* offered = RecordInportDialog::Instance();
        WhileShown(offered, [&] {
            EXPECT_TRUE(offered->InportButton()->isChecked());
            EXPECT_EQ(offered->InportButton()->isEnabled(), o.transfer);
            EXPECT_EQ(offered->MergeButton()->isEnabled(), o.merge);
            TypeEscape(offered);
        });
    }
}

TEST_F(RecordInportDialogTest, TakesTheEarlierRecordsOverAndTheStripShowsTheNewValue)
{
    // 1 marks a value expected to stay as it was before, which the loop compares against
    // inPlayBefore rather than against 1 itself.
    constexpr int Unchanged = 1;
    struct Case {
        const char* what;
        bool readable;
        bool merge;
        int inPlay; // the deal in play's value afterwards
        int other;
        bool takenOver;
        bool soundOff = false;
        bool savable = true; // the records file, afterwards
    };
    // Transfer gives the in-play deal 8, for its 8 moves, and the other deal -5 for its five
    // failed starts; merge adds those -5 to the current -3, giving -8.
    const Case cases[] = {
        { "transfer", true, false, 8, -5, true },
        { "transfer whose records cannot be saved", true, false, 8, -5, true, false, false },
        { "merge", true, true, 8, -8, true },
        { "transfer from unreadable files", false, false, Unchanged, -3, false },
        { "merge from unreadable files", false, true, Unchanged, -3, false },
        { "merge from unreadable files, sound off", false, true, Unchanged, -3, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WriteFiles(c.readable);
        Start();
        ASSERT_EQ(field->RefGameNumber(), InPlay);
        const int inPlayBefore = Value(InPlay);
        const int shown = strip->RefGameRecordValue();
        const int moves = field->RefGameMoveCount();
        const int alerts = PlayCount(AlartSnd());
        if (c.soundOff) {
            sounds->SetVolume(SoundPlayer::OffLevel);
        }
        QStringList told;
        platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
        if (!c.savable) {
            // Only creating the records file fails, so the takeover succeeds in memory but cannot
            // be saved.
            platform::SetFileFaultForTest([](platform::FileStep step, const QString& path) {
                return step == platform::FileStep::Create && path.contains(GameRecord::RecordFileName(0));
            });
        }
        // Either the earlier files could not be read or the result could not be saved; both play
        // the alert, unless the sound is off, and give one notice.
        const bool failed = !c.takenOver || !c.savable;

        RecordInportDialog* dialog = RecordInportDialog::Instance();
        bool busyShown = false;
        bool waitCursor = false;
        // Samples the busy label and the cursor at the moment the field announces new records,
        // while the takeover is under way.
        QObject::connect(field, &GameField::GameRecordChanged, dialog, [&] {
            busyShown = dialog->StaticText3()->isVisible();
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        });
        WhileShown(dialog, [&] {
            (c.merge ? dialog->MergeButton() : dialog->InportButton())->click();
            dialog->OkButton()->click();
        });
        EXPECT_EQ(Value(InPlay), c.inPlay == Unchanged ? inPlayBefore : c.inPlay);
        EXPECT_EQ(Value(Other), c.other);
        // The strip shows the new value only after a takeover; otherwise it keeps what it showed
        // before.
        EXPECT_EQ(strip->RefGameRecordValue(), c.takenOver ? c.inPlay : shown);
        EXPECT_EQ(PlayCount(AlartSnd()), alerts + (failed && !c.soundOff ? 1 : 0)) << "a failure is heard";
        EXPECT_EQ(told.size(), failed ? 1 : 0) << "and told";
        if (!told.isEmpty() && !c.takenOver) {
            EXPECT_EQ(told[0], "以前の版の成績を読み込めませんでした。\n成績は何も変わっていません。");
        } else if (!told.isEmpty()) {
            EXPECT_TRUE(told[0].contains("移行しましたが")) << told[0].toStdString();
            EXPECT_TRUE(told[0].contains("保存できませんでした")) << told[0].toStdString();
        }
        EXPECT_EQ(busyShown, c.takenOver) << "the busy label shows while the records are taken over";
        EXPECT_EQ(waitCursor, c.takenOver);
        // No override cursor is left behind once the dialog has closed.
        EXPECT_FALSE(App()->HasMouseCursor());
        EXPECT_EQ(field->RefGameNumber(), InPlay);
        EXPECT_EQ(field->RefGameMoveCount(), moves);
        EXPECT_TRUE(field->RefGameReady()) << "the deal in play goes on";

        RecordInportDialog* next = RecordInportDialog::Instance();
        WhileShown(next, [&] {
            EXPECT_TRUE(next->InportButton()->isEnabled());
            EXPECT_TRUE(next->InportButton()->isChecked());
            // Once the records are taken over, merge is no longer offered; after a failure it
            // still is.
            EXPECT_EQ(next->MergeButton()->isEnabled(), !c.takenOver) << "merged once, never again";
            next->CancellButton()->click();
        });
    }
}

TEST_F(RecordInportDialogTest, ReturnDoesNothingAndEscapeOrCancelTakeNothingOver)
{
    struct Case {
        const char* what;
        std::function<void(RecordInportDialog*)> act;
        bool closes;
    };
    // Return, even on the OK button, leaves the dialog open, and the test reports it as expected
    // to be left open; Escape and Cancel close it.
    const Case cases[] = {
        { "Return", [](RecordInportDialog* d) { TypeReturn(d); }, false },
        { "Return on 移行",
            [](RecordInportDialog* d) {
                d->OkButton()->setFocus();
                TypeReturn(d->OkButton());
            },
            false },
        { "Escape", [](RecordInportDialog* d) { TypeEscape(d); }, true },
        { "取消", [](RecordInportDialog* d) { d->CancellButton()->click(); }, true },
    };
    WriteFiles();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordInportDialog* dialog = RecordInportDialog::Instance();
        WhileShown(
            dialog,
            [&] {
                dialog->MergeButton()->click();
                c.act(dialog);
            },
            !c.closes);
        // No case takes anything over, so the other deal keeps its -3 and merge stays available.
        EXPECT_EQ(Value(Other), -3);
        EXPECT_TRUE(field->RefMergeAvail());
    }
}

} // namespace
