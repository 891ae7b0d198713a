/*
 * A modal dialog that takes over the earlier version's records, either by transfer or by merge.
 * The constructor runs Layout before CreateControls, so the frame exists before the fixed-position
 * controls are placed on it. Each open re-checks the transfer choice and enables each choice only
 * as the game field allows. OK sends the chosen code to GameField::RecordInport under a wait
 * cursor and a red busy label. It then alerts the player on failure or on an unsaved result, and
 * the dialog closes whatever the outcome.
 */
#include "windows/RecordInportDialog.h"

#include "app/Appl.h"
#include "engine/GameField.h"
#include "windows/DialogControls.h"
#include "windows/PlayerAlert.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Areas are window coordinates (x, y, width, height) inside the 340 x 200 frame; the group box
// spans both choices and their labels.
constexpr QRect CancellButtonArea(180, 170, 50, 20);
constexpr QRect OkButtonArea(250, 170, 50, 20);
constexpr QRect GroupBox1Area(20, 10, 300, 150);
constexpr QRect InportButtonArea(35, 35, 80, 20);
constexpr QRect MergeButtonArea(35, 85, 80, 20);
constexpr QRect StaticText1Area(60, 60, 250, 20);
constexpr QRect StaticText2Area(60, 110, 250, 40);
constexpr QRect StaticText3Area(30, 170, 80, 20);

// Codes handed to GameField::RecordInport; code 0, with neither choice checked, runs no take-over
// at all.
constexpr int TransferCode = 1;
constexpr int MergeCode = 2;

// Top-left aligned and wrapped, so the second label's two lines stack inside its 40-high area
// instead of centring on one line.
QLabel* ManyLineLabel(QWidget* parent, const QString& text, const QRect& area)
{
    QLabel* label = DialogControls::Label(parent, text, area);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

RecordInportDialog::RecordInportDialog()
{
    Layout();
    CreateControls();
}

RecordInportDialog* RecordInportDialog::Instance()
{
    return Single<RecordInportDialog>();
}

void RecordInportDialog::Layout()
{
    SetFrame(QStringLiteral("成績の移行"), WindowWidth, WindowHeight);
}

void RecordInportDialog::CreateControls()
{
    _CreateControls0();
}

void RecordInportDialog::_CreateControls0()
{
    ItsCancellButton = DialogControls::Button(this, QStringLiteral("取消"), CancellButtonArea);
    // Only the cancel button is registered with the dialog, so the OK button never becomes the
    // default.
    SetCancelButton(ItsCancellButton);
    ItsOkButton = DialogControls::Button(this, QStringLiteral("移行"), OkButtonArea);

    // Every control lies on the window at window coordinates; the box only
    // frames the two choices drawn over it.
    ItsGroupBox1 = new QGroupBox(QStringLiteral("成績の移行"), this);
    ItsGroupBox1->setGeometry(GroupBox1Area);
    ItsGroupBox1->setFont(DialogControls::SystemFont());
    ItsGroupBox1->setFocusPolicy(Qt::NoFocus);
    // lower() sends the box to the bottom of the sibling stack, beneath the buttons made before it
    // as well as the controls made after it.
    ItsGroupBox1->lower();

    ItsInportButton = new QRadioButton(QStringLiteral("転送"), this);
    ItsInportButton->setGeometry(InportButtonArea);
    ItsInportButton->setFont(DialogControls::SystemFont());
    ItsMergeButton = new QRadioButton(QStringLiteral("併合"), this);
    ItsMergeButton->setGeometry(MergeButtonArea);
    ItsMergeButton->setFont(DialogControls::SystemFont());

    ItsStaticText1
        = ManyLineLabel(this, QStringLiteral("現在の成績を消してデータを読込みます。"), StaticText1Area);
    ItsStaticText2 = ManyLineLabel(this,
        QStringLiteral("現在の成績に読込んだデータを加算します。\n既に移行済の場合は使用できません。"),
        StaticText2Area);
    ItsStaticText3 = DialogControls::Label(this, QStringLiteral("処理中です。"), StaticText3Area);
    QPalette palette = ItsStaticText3->palette();
    // Both the active and inactive groups get the colour, so the busy label stays red when the
    // dialog is not the active window.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, QColor::fromRgb(BusyTextColor));
    }
    ItsStaticText3->setPalette(palette);
    // Its background is painted with it, so that hiding it erases it.
    ItsStaticText3->setAutoFillBackground(true);
    ItsStaticText3->hide();

    setTabOrder(ItsCancellButton, ItsOkButton);
    setTabOrder(ItsOkButton, ItsInportButton);
    setTabOrder(ItsInportButton, ItsMergeButton);

    QObject::connect(ItsCancellButton, &QPushButton::clicked, this, [this] { CancellButton_Action(); });
    QObject::connect(ItsOkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
}

void RecordInportDialog::Event_Open()
{
    GameField* field = Field();
    // The previous choice is discarded at each open. With no field, both choices are disabled.
    ItsInportButton->setChecked(true);
    ItsInportButton->setEnabled(field && field->RefInportAvail());
    ItsMergeButton->setEnabled(field && field->RefMergeAvail());
}

void RecordInportDialog::ShowBusy(bool busy)
{
    ItsStaticText3->setVisible(busy);
    // The take-over holds the event loop: paint now, not at its return.
    repaint(ItsStaticText3->geometry());
    platform::Application::FlushDisplay();
}

void RecordInportDialog::OkButton_Action()
{
    int code = 0;
    if (ItsInportButton->isChecked()) {
        code = TransferCode;
    } else if (ItsMergeButton->isChecked()) {
        code = MergeCode;
    }
    Appl* app = App();
    // The cursor object lives on the stack, so SetMouseCursor(nullptr) below must run before this
    // function returns.
    const QCursor wait(Qt::WaitCursor);
    if (app) {
        app->SetMouseCursor(&wait);
    }
    // The busy label is painted before RecordInport runs, because the take-over blocks the event
    // loop.
    ShowBusy(true);
    GameField* field = Field();
    // The records refuse an earlier version's files that cannot be read and
    // stay as they were.
    if (code != 0 && !(field && field->RecordInport(code))) {
        AlertPlayer(QStringLiteral("以前の版の成績を読み込めませんでした。\n成績は何も変わっていません。"));
    } else if (code != 0 && field->RefRecordUnsaved()) {
        AlertPlayer(QStringLiteral("以前の版の成績を移行しましたが、成績のファイルに保存できませんでした。\n"
                                   "移行した成績は終了するまで残り、保存のたびに書き込みを試みます。"));
    }
    // The label, the cursor and the dialog are restored and closed on every path, including when
    // no choice was checked.
    ShowBusy(false);
    if (app) {
        app->SetMouseCursor(nullptr);
    }
    Close();
}

void RecordInportDialog::CancellButton_Action()
{
    Close();
}
