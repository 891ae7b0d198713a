#pragma once

#include "windows/FieldDialog.h"

#include <QPointer>

class GameField;
class GameMap;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The deal-map window: the map of all 32000 deals of the current game type,
// coloured by its records, with a page selector, the number of the deal
// under the mouse and the number picked by a click; "設定" deals the picked
// number as the deal-number dialog does.
//
// The map only borrows the field's records. They are taken when the window
// opens and given back the moment the field announces a change of game type
// (the only thing that replaces them) or goes away, and when the window
// closes; the map never reads records it no longer holds.
class GameMapWindow : public FieldDialog {
public:
    static constexpr int WindowWidth = 550;
    static constexpr int WindowHeight = 375;

    GameMapWindow();

    // The open window, or a new one; the caller shows it with ShowModal.
    static GameMapWindow* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPushButton* OkButton() const { return ItsOkButton; }
    QPushButton* CancelButton() const { return ItsCancelButton; }
    GameMap* TheGameMap() const { return ItsGameMap; }
    QLineEdit* GameNumberField() const { return ItsGameNumberField; }
    QComboBox* PagePopupMenu() const { return ItsPagePopupMenu; }
    QLabel* GameNumberText() const { return ItsGameNumberText; }

    void OkButton_Action();
    void CancelButton_Action();
    void TheGameMap_PageSelected(int page);
    void TheGameMap_GameTraced(int number);
    void TheGameMap_GameSelected(int number);
    void TheGameMap_Created();
    void PagePopupMenu_Change();
    void Event_Open() override;
    void Event_Close() override;

protected:
    // The field's deal number when the window opened.
    int LastGameNumber = -1;

private:
    void LendRecords(GameField* field);
    void TakeRecordsBack();

    QPushButton* ItsOkButton = nullptr;
    QPushButton* ItsCancelButton = nullptr;
    GameMap* ItsGameMap = nullptr;
    QLineEdit* ItsGameNumberField = nullptr;
    QComboBox* ItsPagePopupMenu = nullptr;
    QLabel* ItsGameNumberText = nullptr;
    QPointer<GameField> ItsLender;
};
