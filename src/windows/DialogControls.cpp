/*
 * Makes the dialogs' standard buttons, labels and text fields alike: each gets its given area in
 * parent coordinates, the 12-pixel system font and black text. It also decides which key press
 * counts as cancel.
 */
#include "windows/DialogControls.h"

#include "platform/Graphics.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

void PaintBlack(QWidget* control, QPalette::ColorRole role)
{
    QPalette palette = control->palette();
    // Only the Active and Inactive groups are set, so a label stays black whether or not its
    // window has the focus; the Disabled look is left to the style.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, role, Qt::black);
    }
    control->setPalette(palette);
}

} // namespace

QFont DialogControls::SystemFont()
{
    QFont font(platform::Graphics::DefaultFontFamily());
    font.setPixelSize(TextSize);
    return font;
}

QPushButton* DialogControls::Button(QWidget* parent, const QString& caption, const QRect& area)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(area);
    button->setFont(SystemFont());
    // As on the desktop the program was made for: Return goes to the
    // default button whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* DialogControls::Label(QWidget* parent, const QString& text, const QRect& area)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(area);
    label->setFont(SystemFont());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    PaintBlack(label, QPalette::WindowText);
    return label;
}

QLineEdit* DialogControls::TextField(QWidget* parent, const QRect& area)
{
    auto* field = new QLineEdit(parent);
    field->setGeometry(area);
    field->setFont(SystemFont());
    field->setFrame(true);
    // On macOS no focus ring is drawn outside the field's fixed area.
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field->palette();
    // The Disabled group is included as well, so a disabled field still shows black on white.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    field->setPalette(palette);
    return field;
}

bool DialogControls::IsCancelKey(const QKeyEvent& event)
{
    // The modifiers must be exactly none: Shift+Escape or Ctrl+Escape is not a cancel.
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}
