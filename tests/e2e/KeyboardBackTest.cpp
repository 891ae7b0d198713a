#include "E2eTest.h"
#include "ManagedDisplay.h"

#include <QFile>

namespace {

using Manager = ManagedDisplay::Manager;

const QString NumberDialogTitle = QStringLiteral("ゲーム番号指定");
constexpr int NoticeTimeoutMs = 15000;
// A shortcut that is heard at all ends the program well within this.
constexpr int QuitHeardMs = 5000;
constexpr int QuietMs = 500;

// A box or a dialog of the program answered with Return, and then Ctrl+Q
// typed to wherever the keyboard is, with no click between, as a player's
// hands would: the program ends. With no window manager nobody but the
// program gives the keyboard back to its main window; under openbox the
// manager does, as it always has.
class KeyboardAfterADialog : public E2eTest, public ::testing::WithParamInterface<Manager> {
protected:
    void SetUp() override
    {
        display = std::make_unique<ManagedDisplay>(QSize(1366, 768), GetParam());
        ASSERT_FALSE(display->Name().isEmpty()) << qPrintable(display->Problem());
        x = std::make_unique<XSession>(display->Name());
        ASSERT_TRUE(x->IsOpen());
        program = std::make_unique<InstalledProgram>(*x, ScenarioName());
    }

    // Return to the window that has the keyboard, once it has had a moment
    // to take it. The pointer rests away from every window, so that it leads
    // no key into one.
    void AnswerWithReturn(const QString& shot)
    {
        program->MouseAway();
        Pause(QuietMs);
        program->ShotScreen(shot);
        x->Key("Return");
    }

    void ExpectCtrlQHeard()
    {
        Pause(QuietMs);
        program->ShotScreen(QStringLiteral("answered"));
        x->Key("q", { "Control_L" });
        EXPECT_TRUE(program->WaitForEnd(QuitHeardMs)) << "Ctrl+Q ends the program with status 0";
    }

    std::unique_ptr<ManagedDisplay> display;
    std::unique_ptr<XSession> x;
};

TEST_P(KeyboardAfterADialog, TheStartNoticeAnsweredWithReturn)
{
    {
        // A file where the settings folder should be is told at the start.
        QFile file(program->PreferencesFolder());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder\n");
    }
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(program->WaitForNotice(NoticeTimeoutMs)) << "the player is told";
    AnswerWithReturn(QStringLiteral("notice"));
    Pause(QuietMs);
    ASSERT_FALSE(program->FindNotice()) << "Return answered the notice";
    ExpectCtrlQHeard();
}

TEST_P(KeyboardAfterADialog, TheDealNumberDialogAnsweredWithReturn)
{
    ASSERT_TRUE(program->Start());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt"));
    ChooseGameCommand(NumberDialog);
    ASSERT_TRUE(program->WaitForWindow(NumberDialogTitle)) << "the deal-number dialog opens";
    AnswerWithReturn(QStringLiteral("dialog"));
    ASSERT_TRUE(program->WaitForWindowGone(NumberDialogTitle)) << "Return answered the dialog";
    ExpectCtrlQHeard();
}

std::string CaseName(const ::testing::TestParamInfo<Manager>& info)
{
    return ManagedDisplay::NameOf(info.param).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, KeyboardAfterADialog, ::testing::Values(Manager::None, Manager::Openbox), CaseName);

} // namespace
