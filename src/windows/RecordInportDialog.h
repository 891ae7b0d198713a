#pragma once

#include "windows/FieldDialog.h"

#include <QRgb>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The take-over dialog: brings the FreeCell records of the program's earlier
// version into the current ones, either by transfer (the current records are
// replaced) or by merge (added to them, offered only while the records have
// never been taken over). Return does nothing here: "移行" is no default.
class RecordInportDialog : public FieldDialog {
public:
    static constexpr int WindowWidth = 340;
    static constexpr int WindowHeight = 200;
    static constexpr QRgb BusyTextColor = 0xFF0000;

    RecordInportDialog();

    // The open dialog, or a new one; the caller shows it with ShowModal.
    static RecordInportDialog* Instance();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPushButton* CancellButton() const { return ItsCancellButton; }
    QPushButton* OkButton() const { return ItsOkButton; }
    QGroupBox* GroupBox1() const { return ItsGroupBox1; }
    QRadioButton* InportButton() const { return ItsInportButton; }
    QRadioButton* MergeButton() const { return ItsMergeButton; }
    QLabel* StaticText1() const { return ItsStaticText1; }
    QLabel* StaticText2() const { return ItsStaticText2; }
    QLabel* StaticText3() const { return ItsStaticText3; }

    void CancellButton_Action();
    void OkButton_Action();
    void Event_Open() override;

private:
    // Shows or hides the busy label and brings that to the screen at once.
    void ShowBusy(bool busy);

    QPushButton* ItsCancellButton = nullptr;
    QPushButton* ItsOkButton = nullptr;
    QGroupBox* ItsGroupBox1 = nullptr;
    QRadioButton* ItsInportButton = nullptr;
    QRadioButton* ItsMergeButton = nullptr;
    QLabel* ItsStaticText1 = nullptr;
    QLabel* ItsStaticText2 = nullptr;
    QLabel* ItsStaticText3 = nullptr;
};
