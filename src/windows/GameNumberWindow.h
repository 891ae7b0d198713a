#pragma once

#include "windows/FieldDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The deal-number dialog: the player types the number of the deal to play.
// It opens on the number in use, selected; "設定" deals the typed number
// as it stands (no challenge-mode search), "取消" leaves the game alone.
class GameNumberWindow : public FieldDialog {
public:
    static constexpr int WindowWidth = 180;
    static constexpr int WindowHeight = 100;

    GameNumberWindow();

    // The open dialog, or a new one; the caller shows it with ShowModal.
    static GameNumberWindow* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLabel* StaticText1() const { return ItsStaticText1; }
    QPushButton* CancelButton() const { return ItsCancelButton; }
    QPushButton* OkButton() const { return ItsOkButton; }
    QLineEdit* GameNumberField() const { return ItsGameNumberField; }

    void CancelButton_Action();
    void OkButton_Action();
    void Event_Open() override;

protected:
    // The field's deal number when the dialog opened.
    int LastGameNumber = -1;

private:
    QLabel* ItsStaticText1 = nullptr;
    QPushButton* ItsCancelButton = nullptr;
    QPushButton* ItsOkButton = nullptr;
    QLineEdit* ItsGameNumberField = nullptr;
};
