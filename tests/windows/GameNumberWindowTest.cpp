/*
 * Checks the game number dialog: its fixed frame and layout, that closing destroys it so each
 * opening starts afresh, and that it opens on the number in play, selected and focused. Typed text
 * is judged on Return. Whole numbers from 0 to 32000 are dealt, including ones with spaces around
 * them, leading zeros or full-width digits. The number in play deals nothing new, and anything
 * else beeps and leaves the dialog open with its text selected. Return means 設定 and Escape means
 * 取消 wherever the focus is, and each case that deals steps back with the back command so the next
 * opens on the same number.
 */
#include "DialogFrame.h"
#include "ProgramRun.h"

#include "windows/GameNumberWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class GameNumberWindowTest : public ProgramRun {
protected:
    // Where the keys go: the control with the focus, else the dialog.
    static QWidget* Focus(GameNumberWindow* dialog)
    {
        // With no focused control, the dialog itself receives the key.
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
    }
};

TEST_F(GameNumberWindowTest, OpensOnTheNumberInUseSelected)
{
    Start();
    GameNumberWindow* dialog = GameNumberWindow::Instance();
    EXPECT_EQ(GameNumberWindow::Instance(), dialog) << "one at a time";
    ExpectFixedFrame(dialog, "ゲーム番号指定", QSize(180, 100));
    ExpectPlaced({
        { dialog->StaticText1(), { 20, 20, 70, 20 }, "StaticText1" },
        { dialog->CancelButton(), { 30, 60, 50, 20 }, "CancelButton" },
        { dialog->OkButton(), { 100, 60, 50, 20 }, "OkButton" },
        { dialog->GameNumberField(), { 100, 19, 60, 22 }, "GameNumberField" },
    });
    EXPECT_EQ(dialog->StaticText1()->text(), "ゲーム番号");
    EXPECT_EQ(dialog->CancelButton()->text(), "取消");
    EXPECT_EQ(dialog->OkButton()->text(), "設定");
    EXPECT_TRUE(dialog->OkButton()->isDefault());
    EXPECT_FALSE(dialog->CancelButton()->isDefault());
    QPointer<GameNumberWindow> closed(dialog);
    dialog->Close();
    // Close only posts the deletion; delivering deferred deletes here lets the QPointer show
    // whether the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "closing destroys the dialog, so the next opening starts afresh";

    // 0 and 32000 are the two ends of the accepted range, and 1 lies just inside the lower one.
    for (const int inUse : { 1, 0, 32000 }) {
        SCOPED_TRACE(inUse);
        Deal(inUse);
        GameNumberWindow* fresh = GameNumberWindow::Instance();
        WhileShown(fresh, [&] {
            EXPECT_EQ(fresh->GameNumberField()->text(), QString::number(inUse));
            EXPECT_EQ(fresh->GameNumberField()->selectedText(), QString::number(inUse));
            EXPECT_EQ(fresh->focusWidget(), fresh->GameNumberField()) << "typing replaces the number";
            fresh->CancelButton()->click();
        });
    }
}

TEST_F(GameNumberWindowTest, TypedTextDealsAWholeNumberUpTo32000AndBeepsAtAnythingElse)
{
    // Differs from every accepted number in the table except "500", so that case alone tests
    // typing the number in play.
    constexpr int InUse = 500;
    constexpr int Refused = -1;
    struct Case {
        QString text;
        int dealt; // the deal made; InUse: nothing new; Refused: a beep, the dialog stays open
    };
    // "0042" reads as 42 and "１２３" as 123, while "+5", "7.6" and "125abc" are refused even though
    // they begin like numbers.
    const Case cases[] = {
        { "1234", 1234 },
        { "0", 0 },
        { "32000", 32000 },
        { "1", 1 },
        { " 77 ", 77 },
        { "0042", 42 },
        { "１２３", 123 },
        { "500", InUse },
        { "32001", Refused },
        { "-1", Refused },
        { "abc", Refused },
        { "", Refused },
        { "   ", Refused },
        { "123456789012", Refused },
        { "4294967297", Refused }, // 2^32 + 1: no wrap to 1
        { "125abc", Refused },
        { "7.6", Refused },
        { "+5", Refused },
    };
    Start();
    Deal(InUse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Counted before each case so that only this case's beep, if any, is compared.
        const int beeps = sounds->PlayedCount(BeepSnd());
        GameNumberWindow* dialog = GameNumberWindow::Instance();
        // The last argument is true only for the refused cases, in which Return leaves the dialog
        // open.
        WhileShown(
            dialog,
            [&] {
                dialog->GameNumberField()->setText(c.text);
                // Return goes to the focused control, as a real key press would.
                TypeReturn(Focus(dialog));
                if (c.dealt == Refused) {
                    EXPECT_EQ(dialog->GameNumberField()->text(), c.text);
                    EXPECT_EQ(dialog->GameNumberField()->selectedText(), c.text) << "ready to be typed over";
                    EXPECT_EQ(dialog->focusWidget(), dialog->GameNumberField());
                }
            },
            c.dealt == Refused);
        EXPECT_EQ(sounds->PlayedCount(BeepSnd()), beeps + (c.dealt == Refused ? 1 : 0));
        if (c.dealt == Refused || c.dealt == InUse) {
            EXPECT_EQ(field->RefGameNumber(), InUse);
            EXPECT_TRUE(field->RefGameReady()) << "the deal in play was not dealt again";
            continue;
        }
        EXPECT_EQ(field->RefGameNumber(), c.dealt);
        EXPECT_EQ(strip->RefGameNumber(), c.dealt);
        EXPECT_FALSE(field->RefGameReady()) << "dealt afresh";
        BeatUntilReady();
        // The back command returns to the number the dialog opened on.
        field->SetGameNumberLast();
        EXPECT_EQ(field->RefGameNumber(), InUse);
        BeatUntilReady();
    }
}

TEST_F(GameNumberWindowTest, ReturnIsSetAndEscapeIsCancelWhereverTheFocusIs)
{
    struct Case {
        const char* what;
        std::function<void(GameNumberWindow*)> act;
        bool dealt;
    };
    // Return on 取消 still deals and Escape on 設定 does not: the key decides, not the focused button.
    const Case cases[] = {
        { "Return in the field", [](GameNumberWindow* d) { TypeReturn(d->GameNumberField()); }, true },
        { "Return on 取消",
            [](GameNumberWindow* d) {
                d->CancelButton()->setFocus();
                TypeReturn(d->CancelButton());
            },
            true },
        { "設定 clicked", [](GameNumberWindow* d) { d->OkButton()->click(); }, true },
        { "Escape in the field", [](GameNumberWindow* d) { TypeEscape(d->GameNumberField()); }, false },
        { "Escape on 設定",
            [](GameNumberWindow* d) {
                d->OkButton()->setFocus();
                TypeEscape(d->OkButton());
            },
            false },
        { "取消 clicked", [](GameNumberWindow* d) { d->CancelButton()->click(); }, false },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from deal 10, so 999 is always a change.
        Deal(10);
        GameNumberWindow* dialog = GameNumberWindow::Instance();
        WhileShown(dialog, [&] {
            dialog->GameNumberField()->setText("999");
            c.act(dialog);
        });
        EXPECT_EQ(field->RefGameNumber(), c.dealt ? 999 : 10);
        // A fresh deal leaves the field not ready until it is beaten, while a cancel leaves it
        // ready.
        EXPECT_EQ(field->RefGameReady(), !c.dealt);
        BeatUntilReady();
    }
}

} // namespace
