#include "E2eTest.h"
#include "ManagedDisplay.h"

#include <algorithm>
#include <tuple>

namespace {

using Manager = ManagedDisplay::Manager;

QString Text(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The largest window size, the program's limit.
constexpr int LargestSize = 4;

// On a screen of its own, under one window manager or none: a stored size
// too large for the screen opens as the largest that fits (the setting
// kept), centred across with its frame; a stored size that fits opens as
// stored; and every size chosen from the menu stands whole in the work area,
// its horizontal centre kept exactly where the work area allows, with a
// manager or without.
class WindowPlacement : public E2eTest, public ::testing::WithParamInterface<std::tuple<Manager, QSize>> {
protected:
    void SetUp() override { }

    // The first deal dealt and still: the menus take commands from then on.
    // (The field is compared with the engine's at whole scales elsewhere.)
    bool Dealt()
    {
        const QImage dealt = program->Settle([this] { return program->GrabField(); }, DealtQuietMs);
        program->Shot(QStringLiteral("dealt"), dealt);
        return !dealt.isNull();
    }
    static constexpr int DealtQuietMs = 1500;

    std::unique_ptr<ManagedDisplay> display;
    std::unique_ptr<XSession> x;

    // The window settled, its frame whole in the work area.
    void ExpectWhole(const XSession& x, const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        ASSERT_TRUE(program->WaitForStillWindow()) << "the window settles";
        program->ShotScreen(when);
        const QRect work = x.WorkArea();
        const QRect frame = program->FrameRect();
        EXPECT_TRUE(work.contains(frame))
            << "frame " << qPrintable(Text(frame)) << " in the work area " << qPrintable(Text(work));
        EXPECT_TRUE(work.contains(program->StripRect())) << "the strip can be reached";
    }

    // The largest size whose frame fits the work area, judged by the frame
    // the manager drew at the size shown now.
    int LargestFitting(const XSession& x) const
    {
        // Window size s's content, below the menu bar.
        auto content = [](int s) {
            return QSize(InstalledProgram::BaseWidth + InstalledProgram::WidthStep * s,
                InstalledProgram::BaseFieldHeight + InstalledProgram::HeightStep * s
                    + InstalledProgram::StripHeight);
        };
        const int shown = program->WindowSize();
        EXPECT_EQ(program->WindowRect().width(), content(shown).width());
        const QSize around = program->FrameRect().size() - content(shown);
        const QSize room = x.WorkArea().size();
        int size = LargestSize;
        while (size > 0 && !QRect(QPoint(), room).contains(QRect(QPoint(), content(size) + around))) {
            --size;
        }
        return size;
    }

    // A size chosen from the menu, and the frame then whole, its centre kept
    // as far as the work area allows.
    void Choose(const XSession& x, int current, int wanted)
    {
        const QRect before = program->FrameRect();
        ChooseWindowSize(current, wanted);
        ASSERT_TRUE(program->WaitForWindowSize(wanted));
        ExpectWhole(x, QStringLiteral("size%1-chosen").arg(wanted));
        const QRect after = program->FrameRect();
        EXPECT_EQ(after.top(), std::min(before.top(), x.WorkArea().bottom() + 1 - after.height()))
            << "the window grows and shrinks at the bottom";
        const QRect work = x.WorkArea();
        const int kept = before.left() - (after.width() - before.width()) / 2;
        EXPECT_EQ(after.left(), std::clamp(kept, work.left(), work.right() + 1 - after.width()))
            << "the centre stays";
    }

    static QByteArray StoredSize(int size)
    {
        QByteArray settings = SettingsDefault;
        settings[WindowSizePos - 1] = char('0' + size);
        return settings;
    }
};

TEST_P(WindowPlacement, EverySizeShownStandsWholeInTheWorkArea)
{
    const auto [manager, screen] = GetParam();
    display = std::make_unique<ManagedDisplay>(screen, manager);
    ASSERT_FALSE(display->Name().isEmpty()) << qPrintable(display->Problem());
    x = std::make_unique<XSession>(display->Name());
    ASSERT_TRUE(x->IsOpen());
    const XSession& x = *this->x;
    program = std::make_unique<InstalledProgram>(*this->x, ScenarioName());

    program->WriteSettings(StoredSize(LargestSize));
    ASSERT_TRUE(program->Start());
    ExpectWhole(x, QStringLiteral("stored-largest"));
    ASSERT_TRUE(Dealt());
    const int fitting = LargestFitting(x);
    EXPECT_EQ(program->WindowSize(), fitting) << "the largest size that fits";
    EXPECT_EQ(SettingAt(program->Settings(), WindowSizePos, 1), LargestSize) << "the stored size stays";
    EXPECT_NEAR(program->FrameRect().center().x(), x.WorkArea().center().x(), 1)
        << "the frame centred across";
    if (fitting > 0) {
        Choose(x, fitting, 0);
    }
    ASSERT_TRUE(program->Quit());

    ASSERT_TRUE(program->Start());
    ExpectWhole(x, QStringLiteral("restarted"));
    ASSERT_TRUE(Dealt());
    EXPECT_EQ(program->WindowSize(), 0) << "a size that fits opens as stored";
    EXPECT_NEAR(program->FrameRect().center().y(), x.WorkArea().center().y(), 1) << "the frame centred";
    if (fitting > 0) {
        Choose(x, 0, fitting);
    }
    ASSERT_TRUE(program->Quit());
    if (fitting > 0) {
        ASSERT_TRUE(program->Start());
        EXPECT_EQ(program->WindowSize(), fitting) << "the chosen size opens again as stored";
        ExpectWhole(x, QStringLiteral("chosen-restarted"));
        ASSERT_TRUE(program->Quit());
    }
}

std::string CaseName(const ::testing::TestParamInfo<WindowPlacement::ParamType>& info)
{
    const auto [manager, screen] = info.param;
    return QStringLiteral("%1_%2x%3")
        .arg(ManagedDisplay::NameOf(manager))
        .arg(screen.width())
        .arg(screen.height())
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
    ::testing::Combine(::testing::Values(Manager::Openbox, Manager::Icewm, Manager::Xfwm4, Manager::None),
        ::testing::Values(QSize(1024, 768), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080))),
    CaseName);

} // namespace
