/*
 * Gives the field dialogs their shared frame. Field reaches the main window's playing field,
 * ReadGameNumber parses a typed deal number, SetFrame fixes the window, and keyPressEvent turns
 * the cancel key into a click on the button set with SetCancelButton.
 */
#include "windows/FieldDialog.h"

#include "cards/GameCardSet.h"
#include "windows/DialogControls.h"
#include "windows/MainWindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

namespace {

// The digit's value for 0-9 and for their full-width forms, which a Japanese
// input method often types; -1 for any other character.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    // The full-width digits run in order, like the ASCII ones, so subtracting the zero gives the
    // value: "１２" reads as 1, then 12.
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'０' && u <= u'９') {
        return u - u'０';
    }
    return -1;
}

} // namespace

FieldDialog::FieldDialog()
    : platform::Dialog(MainWindow::Existing())
{
}

GameField* FieldDialog::Field()
{
    MainWindow* main = MainWindow::Existing();
    return main ? main->TheGameField() : nullptr;
}

std::optional<int> FieldDialog::ReadGameNumber(const QString& text)
{
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    for (QChar c : number) {
        const int digit = DigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Example: "  ０42 " trims to "０42" and builds 0, then 4, then 42.
        value = value * 10 + digit;
        // Stopping here keeps any length of digits from overflowing.
        if (value > GameCardSet::LastDealNumber) {
            return std::nullopt;
        }
    }
    return value;
}

void FieldDialog::SetFrame(const QString& title, int width, int height)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(width, height);
    SetCentredOverFront(true);
}

void FieldDialog::keyPressEvent(QKeyEvent* event)
{
    // With no cancel button set, Escape falls through to the base dialog's own handling.
    if (ItsCancelKeyButton && DialogControls::IsCancelKey(*event)) {
        event->accept();
        // click() emits clicked, so cancelling by key runs exactly what a mouse click on the
        // button would.
        ItsCancelKeyButton->click();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}
