/*
 * Checks how a menu registry drives a menu bar. Its enabling pass sets each item's state from the
 * item's flag, the handlers bound for it and the front target's enabling code. Its dispatch sends
 * a chosen item to the front window's handler, then the application's. The registry reads front
 * through a lambda, so a test can change or clear the front window between passes.
 */
#include "platform/MenuRegistry.h"
#include "platform/MenuBar.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using platform::MenuItem;

// A target that records the commands it ran and enables what it is told to.
class Target : public platform::MenuTarget {
public:
    QStringList ran;
    QStringList enables;
    void Bind(const QString& name, bool result = true)
    {
        // Each handler logs name and index, e.g. "List:2", and returns result. A false result lets
        // the registry pass the command on to the next target.
        AddMenuHandler(name, std::function<bool(int)>([this, name, result](int index) {
            ran << QStringLiteral("%1:%2").arg(name).arg(index);
            return result;
        }));
    }
    void Event_EnableMenuItems() override
    {
        // Only enables is acted on here; an item not listed keeps whatever the pass left it.
        bar->ForEachDescendant([this](platform::MenuItem& item) {
            if (enables.contains(item.Name())) {
                item.Enable();
            }
        });
    }
    // Set in SetUp before any pass, since Event_EnableMenuItems dereferences it.
    platform::MenuBar* bar = nullptr;
};

class MenuRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.bar = &bar;
        window.bar = &bar;
        bar.AppendTitle(std::make_unique<MenuItem>("Title", "T", MenuItem::NoIndex, "", true));
        bar.AppendUnder(
            "Title", std::make_unique<MenuItem>("AutoCmd", "a", MenuItem::NoIndex, "Cmd+P", true));
        bar.AppendUnder(
            "Title", std::make_unique<MenuItem>("ManualCmd", "m", MenuItem::NoIndex, "Cmd+T", false));
        bar.AppendUnder("Title", std::make_unique<MenuItem>("Sep", "-", MenuItem::NoIndex, "", true));
        bar.AppendUnder("Title", std::make_unique<MenuItem>("Sub", "s", MenuItem::NoIndex, "", true));
        for (int i = 0; i < 3; ++i) {
            bar.AppendUnder("Sub", std::make_unique<MenuItem>("List", "l", i, "", false));
        }
        bar.AppendUnder("Title",
            std::make_unique<MenuItem>("Quit", "q", MenuItem::NoIndex, "Cmd+Q", true, MenuItem::Kind::Quit));
    }
    MenuItem* Item(const char* name, int index = MenuItem::NoIndex) { return bar.Find(name, index); }

    platform::MenuBar bar;
    Target app;
    Target window;
    platform::MenuTarget* front = &window;
    // Declared after bar, app, window and front, so all four exist when the registry is built from
    // them.
    platform::MenuRegistry registry { bar, app, [this] { return front; } };
};

TEST_F(MenuRegistryTest, EnablingPassFollowsFlagsHandlersAndEnablingCode)
{
    Item("List", 1)->Enable(); // left over from an earlier pass
    Item("List", 2)->SetChecked(true);
    // The pass resets enabled states rather than adding to them: List 1, enabled beforehand, must
    // come out disabled.
    registry.EnablingPass();
    struct Case {
        const char* name;
        int index;
        bool enabled;
    } cases[] = {
        { "AutoCmd", MenuItem::NoIndex, false }, // automatic, but no handler bound
        { "ManualCmd", MenuItem::NoIndex, false },
        { "Sep", MenuItem::NoIndex, true },
        { "Sub", MenuItem::NoIndex, true },
        { "List", 1, false },
        { "Quit", MenuItem::NoIndex, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.name, c.index)->Enabled(), c.enabled) << c.name << c.index;
    }
    EXPECT_TRUE(Item("List", 2)->Checked()) << "check marks keep what the last pass left";

    // A handler on the application is enough for the automatic item; the manual one needs the
    // front window's enabling code.
    app.Bind("AutoCmd");
    window.enables = { "ManualCmd" };
    registry.EnablingPass();
    EXPECT_TRUE(Item("AutoCmd")->Enabled());
    EXPECT_TRUE(Item("ManualCmd")->Enabled());
    // With no front window the lambda yields null, so the pass has no window code to run.
    front = nullptr;
    registry.EnablingPass();
    EXPECT_FALSE(Item("ManualCmd")->Enabled()) << "only the front window's enabling code runs";
}

TEST_F(MenuRegistryTest, CommandGoesToFrontWindowThenApplicationWithListIndex)
{
    window.Bind("List", false); // declines: the command goes on
    app.Bind("List");
    // List items are manual, so the window's enabling code has to enable them for the command to
    // run.
    window.enables = { "List" };
    // Index 2 reaches both handlers: the window's returns false, so the registry goes on to the
    // application's.
    ASSERT_TRUE(registry.Choose(*Item("List", 2)));
    EXPECT_EQ(window.ran, QStringList { "List:2" });
    EXPECT_EQ(app.ran, QStringList { "List:2" });

    // Now the window's handler accepts, so choosing List 1 must not reach the application again.
    window.Bind("List", true);
    registry.Choose(*Item("List", 1));
    EXPECT_EQ(app.ran.size(), 1) << "a handler returning true ends the search";
}

TEST_F(MenuRegistryTest, DisabledCommandNeverRunsEvenFromItsShortcut)
{
    app.Bind("ManualCmd");
    // Enabled by hand, as a stale state would leave it; the pass before the
    // command disables it since no enabling code enables it.
    Item("ManualCmd")->Enable();
    Item("ManualCmd")->Action()->trigger();
    EXPECT_TRUE(app.ran.isEmpty());

    window.enables = { "ManualCmd" };
    registry.EnablingPass();
    Item("ManualCmd")->Action()->trigger();
    // An item made with NoIndex hands its handler -1.
    EXPECT_EQ(app.ran, QStringList { "ManualCmd:-1" });
}

// Qt flips a checkable item when it is chosen, and in a list unchecks the
// member that carried the mark; the marks stay where the last pass put them.
TEST_F(MenuRegistryTest, ChoosingAListMemberLeavesTheMarksToThePasses)
{
    app.Bind("List");
    window.enables = { "List" };
    // 0 is the marked member, which Qt would uncheck on choosing; 2 is an unmarked one, which Qt
    // would mark in place of 0.
    for (int chosen : { 0, 2 }) {
        SCOPED_TRACE(chosen);
        registry.EnablingPass();
        Item("List", 0)->SetChecked(true);
        Item("List", chosen)->Action()->trigger();
        EXPECT_EQ(app.ran.last(), QStringLiteral("List:%1").arg(chosen));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Item("List", i)->Checked(), i == 0) << i;
            // The QAction is checked too, since that is where Qt flips the mark.
            EXPECT_EQ(Item("List", i)->Action()->isChecked(), i == 0) << i;
        }
    }
}

TEST_F(MenuRegistryTest, QuitItemRunsThePlatformQuit)
{
    int quits = 0;
    // The Quit item has no bound handler; its Kind alone routes it to this function.
    registry.SetQuitHandler([&] { ++quits; });
    Item("Quit")->Action()->trigger();
    EXPECT_EQ(quits, 1);
}

} // namespace
