/*
 * Tests the about box: its fixed layout, the icon that shows the maker's logo while the mouse is
 * over it, its closing on any key or mouse press, and its modal showing from the About command.
 * The fixture writes two solid-colour 32×32 pictures and sets the application version before
 * StandInApp::SetUp, so both are in place when the base set-up runs. IconShows samples the middle
 * pixel of the icon to tell which picture is shown. Each closing case checks that Instance() then
 * hands out a fresh, open box.
 */
#include "DialogFrame.h"
#include "StandInApp.h"

#include "app/TargetSystemDisplay.h"
#include "platform/BackdropCanvas.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Two different solid fills, so one pixel tells the icon picture from the logo.
constexpr QRgb IconColour = 0x2080C0;
constexpr QRgb LogoColour = 0xC04020;

class AboutWindowTest : public StandInApp {
protected:
    void SetUp() override
    {
        SavePicture("IconPict.png", IconColour);
        SavePicture("MakerLogoPict.png", LogoColour);
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        StandInApp::SetUp();
    }
    void TearDown() override
    {
        // Clears the version so no later test inherits "9.8.7".
        QCoreApplication::setApplicationVersion(QString());
        StandInApp::TearDown();
    }
    void SavePicture(const char* name, QRgb colour)
    {
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(colour);
        // An ASSERT inside a void helper returns only from the helper, but it still marks the test
        // as failed.
        ASSERT_TRUE(picture.save(resources.filePath(QString::fromLatin1(name))));
    }
    // The colour in the middle of the icon as the box shows it.
    static QRgb IconShows(AboutWindow* box)
    {
        // The mask drops the alpha byte so the pixel compares equal to the RGB constants.
        return box->AppIcon()->grab().toImage().pixel(16, 16) & 0xFFFFFF;
    }
    static void Cross(QWidget* control, QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            // The local, window and screen positions are all (5, 5), a point inside the 32×32
            // icon.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(control, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(control, &leave);
        }
    }
};

TEST_F(AboutWindowTest, ShowsTheNameWithTheVersionTheCreditsAndTheBadge)
{
    AboutWindow* box = AboutWindow::Instance();
    ExpectFixedFrame(box, "Corvinelについて", QSize(200, 140));

    struct LabelCase {
        QLabel* label;
        QRect area;
        QString text;
    };
    // The version set in SetUp is appended to the name label, and each text must fit on one line
    // within its label's width.
    const LabelCase labels[] = {
        { box->AppName(), { 60, 24, 132, 16 }, "Corvinel 9.8.7" },
        { box->AppCopy(), { 16, 56, 180, 16 }, "© 2026 Corvinel の開発者" },
        { box->OriginName(), { 48, 92, 120, 20 }, "Original version" },
        { box->StaticText1(), { 16, 116, 180, 20 }, "Corvinel の開発者" },
    };
    for (const LabelCase& c : labels) {
        EXPECT_EQ(c.label->geometry(), c.area) << c.text.toStdString();
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(c.label->font().pixelSize(), 12);
        EXPECT_EQ(c.label->textInteractionFlags(), Qt::NoTextInteraction);
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(c.text), c.area.width())
            << c.text.toStdString() << " fits on one line";
    }
    EXPECT_EQ(box->AppIcon()->geometry(), QRect(16, 16, 32, 32));
    EXPECT_EQ(box->TheTargetSystemDisplay()->geometry(), QRect(180, 3, 16, 8));
    EXPECT_EQ(box->Line1()->geometry(), QRect(10, 80, 180, 2));
    // Samples the middle of the 2-pixel separator for its grey.
    EXPECT_EQ(box->Line1()->grab().toImage().pixel(90, 1) & 0xFFFFFF, 0x666666u);
    // With no child able to take focus, every key press reaches the box, which is what lets any
    // key close it.
    for (QWidget* child : box->findChildren<QWidget*>()) {
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << "every key goes to the box";
    }
}

TEST_F(AboutWindowTest, IconShowsTheLogoFromEachEntryToTheNextExit)
{
    AboutWindow* box = AboutWindow::Instance();
    EXPECT_EQ(IconShows(box), IconColour);
    // Two crossings show that the swap works again after the first exit.
    for (int crossing = 0; crossing < 2; ++crossing) {
        Cross(box->AppIcon(), QEvent::Enter);
        EXPECT_EQ(IconShows(box), LogoColour) << crossing;
        Cross(box->AppIcon(), QEvent::Leave);
        EXPECT_EQ(IconShows(box), IconColour) << crossing;
    }
}

TEST_F(AboutWindowTest, AKeyOrMousePressClosesTheBox)
{
    struct Case {
        const char* what;
        std::function<void(AboutWindow*)> act;
    };
    auto press = [](QWidget* at) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), at->mapToGlobal(QPointF(2, 2)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &event);
    };
    const Case cases[] = {
        { "a letter", [](AboutWindow* box) { Type(box, Qt::Key_A, Qt::NoModifier, "a"); } },
        { "Escape", [](AboutWindow* box) { Type(box, Qt::Key_Escape); } },
        { "Shift and a letter", [](AboutWindow* box) { Type(box, Qt::Key_A, Qt::ShiftModifier, "A"); } },
        { "Return", [](AboutWindow* box) { Type(box, Qt::Key_Return, Qt::NoModifier, "\r"); } },
        { "a press on the background", [&](AboutWindow* box) { press(box); } },
        { "a press on a label", [&](AboutWindow* box) { press(box->AppName()); } },
        { "a press on the icon", [&](AboutWindow* box) { press(box->AppIcon()); } },
    };
    for (const Case& c : cases) {
        AboutWindow* box = AboutWindow::Instance();
        // QPointer becomes null if the box is deleted once it closes.
        QPointer<AboutWindow> closed(box);
        c.act(box);
        EXPECT_TRUE(box->IsClosed()) << c.what;
        // A freed box's address may come back: only a live one can be handed out again.
        AboutWindow* next = AboutWindow::Instance();
        EXPECT_TRUE(closed.isNull() || next != closed.data()) << c.what << ": the next box is a fresh one";
        EXPECT_FALSE(next->IsClosed()) << c.what;
        // Closes the fresh box so the next case starts from a new one.
        AboutWindow::Instance()->Close();
    }
}

// The modifier of a chord leaves the box open, so that the rest of the chord
// comes to the box too, and closes it, instead of acting in the main window.
TEST_F(AboutWindowTest, AChordClosesTheBoxOnItsKeyNotOnItsModifier)
{
    const struct {
        const char* what;
        int modifierKey;
        Qt::KeyboardModifiers held;
        int key;
    } chords[] = {
        { "Alt+F4", Qt::Key_Alt, Qt::AltModifier, Qt::Key_F4 },
        { "Ctrl+Q", Qt::Key_Control, Qt::ControlModifier, Qt::Key_Q },
        { "Ctrl+T", Qt::Key_Control, Qt::ControlModifier, Qt::Key_T },
        { "Shift+Ctrl+P", Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_P },
        { "Meta+Tab", Qt::Key_Meta, Qt::MetaModifier, Qt::Key_Tab },
        { "AltGr+E", Qt::Key_AltGr, Qt::GroupSwitchModifier, Qt::Key_E },
    };
    for (const auto& chord : chords) {
        SCOPED_TRACE(chord.what);
        AboutWindow* box = AboutWindow::Instance();
        QKeyEvent modifier(QEvent::KeyPress, chord.modifierKey, chord.held);
        QCoreApplication::sendEvent(box, &modifier);
        EXPECT_FALSE(box->IsClosed()) << "the modifier alone";
        // Qt asks the window with the keyboard before it takes a chord as a shortcut.
        QKeyEvent shortcut(QEvent::ShortcutOverride, chord.key, chord.held);
        // The event starts ignored, so an accepted result can only come from the box.
        shortcut.ignore();
        QCoreApplication::sendEvent(box, &shortcut);
        EXPECT_TRUE(shortcut.isAccepted()) << "no shortcut of the menus answers it";
        Type(box, chord.key, chord.held);
        EXPECT_TRUE(box->IsClosed()) << "the rest of the chord";
        // If the chord failed to close the box, it is closed here so the next chord still gets a
        // fresh box.
        if (!box->IsClosed()) {
            box->Close();
        }
    }
}

TEST_F(AboutWindowTest, BoxClosedWhileShowingTheLogoOpensAgainWithTheIcon)
{
    AboutWindow* first = AboutWindow::Instance();
    Cross(first->AppIcon(), QEvent::Enter);
    first->Close();
    // A box closed while the mouse was over its icon comes back showing the icon, not the logo.
    EXPECT_EQ(IconShows(AboutWindow::Instance()), IconColour);
}

TEST_F(AboutWindowTest, AboutCommandShowsTheBoxModallyCentredOverTheFrontWindow)
{
    bool modal = false;
    bool inFront = false;
    QPoint centre;
    // Choose blocks in the modal loop, so this zero-delay timer runs while the box is showing. It
    // records the box's state and then presses Space to close it, which lets Choose return.
    QTimer::singleShot(0, [&] {
        AboutWindow* box = AboutWindow::Instance();
        modal = box->isModal() && box->isVisible();
        inFront = App()->FrontWindow() == box;
        centre = box->geometry().center();
        Type(box, Qt::Key_Space, Qt::NoModifier, " ");
    });
    Choose("AppleAbout");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(inFront);
    EXPECT_EQ(centre, main->geometry().center());
    EXPECT_EQ(App()->WindowCount(), 1) << "the command returns once the box has closed";
    EXPECT_EQ(App()->FrontWindow(), main);
}

} // namespace
