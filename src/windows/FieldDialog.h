#pragma once

#include "platform/Dialog.h"

#include <QPointer>

#include <optional>

class GameField;
class QPushButton;
class QString;

// The frame of the dialogs that act on the main window's playing field: one
// open dialog of each kind, the field it acts on, its fixed window, and the
// cancel key as a click on its cancel button.
class FieldDialog : public platform::Dialog {
public:
    FieldDialog();

    // The open dialog of a kind, or a new one once that has closed; the
    // caller shows it with ShowModal.
    template <class Kind> static Kind* Single()
    {
        static QPointer<Kind> open;
        if (!open || open->IsClosed()) {
            open = new Kind();
        }
        return open;
    }

protected:
    // The main window's playing field; none without a main window.
    static GameField* Field();
    // The text read as a deal number: a whole number from 0 to the last
    // deal, in ASCII or full-width digits, with blanks around it allowed;
    // nothing for any other text.
    static std::optional<int> ReadGameNumber(const QString& text);

    // A fixed size and a title bar without buttons, centred over the front
    // window.
    void SetFrame(const QString& title, int width, int height);
    // The button that the cancel key clicks.
    void SetCancelButton(QPushButton* button) { ItsCancelKeyButton = button; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* ItsCancelKeyButton = nullptr;
};
