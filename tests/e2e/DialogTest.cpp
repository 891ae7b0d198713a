#include "E2eTest.h"

#include <QDir>
#include <QFile>

namespace {

const QString TakeOverTitle = QStringLiteral("成績の移行");
const QString MainTitle = QString::fromLatin1(InstalledProgram::MainTitle);

// Whether the first window stands over the second on the screen.
bool InFrontOf(const XSession& x, unsigned long front, unsigned long back)
{
    int frontAt = -1, backAt = -1;
    const std::vector<XSession::Window> windows = x.Windows(); // bottom first
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        frontAt = windows[static_cast<size_t>(i)].id == front ? i : frontAt;
        backAt = windows[static_cast<size_t>(i)].id == back ? i : backAt;
    }
    return frontAt > backAt && backAt >= 0;
}

// A window manager that offers a minimise button on a modal dialog: the
// dialog minimised takes the blocked main window along, so nothing blocked
// stays on the screen, and the main window brought back from the task list
// comes with its dialog in front; once the dialog is closed the game plays on.
class DialogUnderAManager : public E2eTest { };

TEST_F(DialogUnderAManager, AMinimisedDialogTakesItsWindowAlongAndComesBackInFront)
{
    XSession* const own = OwnDisplay({ 1366, 768 });
    ASSERT_TRUE(own);
    XSession& x = *own;
    program = std::make_unique<InstalledProgram>(x, ScenarioName());
    // The earlier version's FreeCell records offer the take-over.
    ASSERT_TRUE(QDir().mkpath(program->PreferencesFolder()));
    QFile earlier(program->PreferencesFolder() + QStringLiteral("/corvinel.point"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write(QByteArray(100, '\0')) == 100);
    earlier.close();
    ASSERT_TRUE(program->Start());
    auto engine = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*engine, "dealt"));
    const auto main = program->WaitForWindow(MainTitle);
    ASSERT_TRUE(main);

    program->OpenMenu(InstalledProgram::FileMenu);
    program->Keys({ "Return" });
    const auto dialog = program->WaitForWindow(TakeOverTitle);
    ASSERT_TRUE(dialog) << "the take-over dialog opens";
    program->ShotScreen("dialog");

    x.Minimise(dialog->id);
    EXPECT_TRUE(program->WaitForWindowGone(TakeOverTitle)) << "the manager minimises the dialog";
    EXPECT_TRUE(program->WaitForWindowGone(MainTitle)) << "the blocked main window goes along";
    program->ShotScreen("minimised");

    x.Activate(main->id);
    ASSERT_TRUE(program->WaitForWindow(MainTitle)) << "the main window comes back";
    const auto back = program->WaitForWindow(TakeOverTitle);
    ASSERT_TRUE(back) << "and its dialog with it";
    Pause(300);
    program->ShotScreen("restored");
    EXPECT_TRUE(InFrontOf(x, back->id, main->id)) << "the dialog stands in front";

    x.Focus(back->id);
    x.Key("Escape");
    ASSERT_TRUE(program->WaitForWindowGone(TakeOverTitle)) << "Escape closes the dialog";
    const auto move = engine->FindLegalMove({ engine->State() });
    ASSERT_TRUE(move);
    EXPECT_TRUE(PlayMove(*engine, *move, "moved-after")) << "the game takes a move";
    ASSERT_TRUE(program->Quit());
}

} // namespace
