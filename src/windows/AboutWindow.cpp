/*
 * Builds the about box as a fixed 200 by 140 white dialog whose labels, icon canvas, target-system
 * badge and separator line are all placed at window coordinates. Instance hands out the one open
 * box, making a new one once the previous one has closed or been destroyed. The constructor sets
 * up the window before creating the controls. The icon swaps its backdrop on mouse enter and exit.
 * Input reaches the box through event, keyPressEvent and mousePressEvent, and every key press
 * except a lone modifier closes it, as does every mouse press.
 */
#include "windows/AboutWindow.h"

#include "app/ResourceCatalogue.h"
#include "app/TargetSystemDisplay.h"
#include "platform/BackdropCanvas.h"
#include "platform/Graphics.h"
#include "windows/MainWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

namespace {

// A guarded pointer that turns null when the box is destroyed, so Instance never returns a deleted
// box.
QPointer<AboutWindow> theAboutWindow;

constexpr int BoxWidth = 200;
constexpr int BoxHeight = 140;
constexpr int LabelTextSize = 12;
constexpr int IconSize = 32;
constexpr QRgb LineColour = 0x666666;

// Held for a chord, not pressed for itself.
bool IsModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// Without auto-fill, the Window colour set here would not be painted behind the widget.
void FillWith(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

AboutWindow::AboutWindow()
    : platform::Dialog(MainWindow::Existing())
{
    Layout();
    CreateControls();
}

AboutWindow* AboutWindow::Instance()
{
    // While a box is open, a second request returns that same box instead of stacking another.
    if (!theAboutWindow || theAboutWindow->IsClosed()) {
        theAboutWindow = new AboutWindow();
    }
    return theAboutWindow;
}

void AboutWindow::Layout()
{
    setWindowTitle(QStringLiteral("Corvinelについて"));
    // Only the title hint is added to the customised frame, so the title bar has no close button;
    // a key or mouse press is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(BoxWidth, BoxHeight);
    FillWith(this, Qt::white);
    SetCentredOverFront(true);
}

void AboutWindow::CreateControls()
{
    _CreateControls0();
}

void AboutWindow::_CreateControls0()
{
    // The name sits to the right of the 32-pixel icon at (16, 16) and level with its middle.
    ItsAppName
        = MakeLabel(QStringLiteral("Corvinel ") + QCoreApplication::applicationVersion(), 60, 24, 132, 16);
    ItsAppCopy = MakeLabel(QStringLiteral("© 2026 Corvinel の開発者"), 16, 56, 180, 16);

    ItsAppIcon = new platform::BackdropCanvas(this);
    ItsAppIcon->setGeometry(16, 16, IconSize, IconSize);
    // The logo shows only while the pointer is over the icon, because the exit handler puts
    // IconPict back.
    ItsAppIcon->SetBackdrop(IconPict());
    ItsAppIcon->SetMouseEnterHandler([this](platform::BackdropCanvas& icon) { AppIcon_MouseEnter(icon); });
    ItsAppIcon->SetMouseExitHandler([this](platform::BackdropCanvas& icon) { AppIcon_MouseExit(icon); });

    ItsTargetSystemDisplay = new TargetSystemDisplay(this);
    // Placed at x 180 of the 200-wide box, in the top right corner.
    ItsTargetSystemDisplay->move(180, 3);
    // The badge takes no input, so a press on it reaches the box as well.
    ItsTargetSystemDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);

    ItsOriginName = MakeLabel(QStringLiteral("Original version"), 48, 92, 120, 20);
    ItsStaticText1 = MakeLabel(QStringLiteral("Corvinel の開発者"), 16, 116, 180, 20);

    // A 2-pixel line from (10, 80) to (190, 80).
    ItsLine1 = new QFrame(this);
    ItsLine1->setFrameShape(QFrame::NoFrame);
    ItsLine1->setGeometry(10, 80, 180, 2);
    FillWith(ItsLine1, QColor::fromRgb(LineColour));
}

QLabel* AboutWindow::MakeLabel(const QString& text, int x, int y, int width, int height)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(x, y, width, height);
    // A pixel size rather than a point size keeps the text the same height whatever the screen's
    // resolution, so it fits the fixed label boxes.
    QFont font(platform::Graphics::DefaultFontFamily());
    font.setPixelSize(LabelTextSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Plain text, so the version string is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    FillWith(label, Qt::white);
    return label;
}

void AboutWindow::AppIcon_MouseEnter(platform::BackdropCanvas& control)
{
    control.SetBackdrop(MakerLogoPict());
}

void AboutWindow::AppIcon_MouseExit(platform::BackdropCanvas& control)
{
    control.SetBackdrop(IconPict());
}

bool AboutWindow::Event_KeyDown(const QString&)
{
    Close();
    return false;
}

bool AboutWindow::Event_MouseDown(int, int)
{
    Close();
    return false;
}

bool AboutWindow::event(QEvent* event)
{
    // Every chord comes to the box as a key press: none is a shortcut of
    // the menus while it is up.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return platform::Dialog::event(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The key is accepted even when it is a lone modifier, so it is not passed on to the parent
    // window.
    event->accept();
    // Closed on the modifier of a chord, the box would leave the rest of the
    // chord to the main window: Alt+F4 would end the program, Ctrl+Q quit.
    if (IsModifierAlone(event->key())) {
        return;
    }
    Event_KeyDown(event->text());
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The press position is taken in the box's own coordinates.
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}
