/*
 * Builds and runs the deal-map dialog: a GameMap view, a read-only number field, a page combo box
 * and a label, tied together by signal handlers. The map reports the page it shows, the deal under
 * the pointer and the deal clicked, and the window copies these into the combo box, the label and
 * the field. A page chosen in the combo box is sent back to the map. On open the window records
 * the field's deal number and lends the field's records to the map. It takes them back on close,
 * on a change of game type or when the field is destroyed.
 */
#include "windows/GameMapWindow.h"

#include "cards/GameCardSet.h"
#include "engine/GameField.h"
#include "records/GameMap.h"
#include "windows/DialogControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

constexpr QRect OkButtonArea(480, 345, 50, 20);
constexpr QRect CancelButtonArea(410, 345, 50, 20);
constexpr QRect TheGameMapArea(0, 0, 550, 333);
constexpr QRect GameNumberFieldArea(320, 344, 60, 22);
constexpr QRect PagePopupMenuArea(10, 345, 125, 20);
constexpr QRect GameNumberTextArea(200, 345, 100, 20);

// Passed as the first argument of CreateOffscreen once the map reports that it was created.
constexpr int MapDepth = 8;

} // namespace

GameMapWindow::GameMapWindow()
{
    Layout();
    CreateControls();
}

GameMapWindow* GameMapWindow::Instance()
{
    return Single<GameMapWindow>();
}

void GameMapWindow::Layout()
{
    SetFrame(QStringLiteral("ゲーム番号マップ"), WindowWidth, WindowHeight);
}

void GameMapWindow::CreateControls()
{
    _CreateControls0();
}

void GameMapWindow::_CreateControls0()
{
    ItsOkButton = DialogControls::Button(this, QStringLiteral("設定"), OkButtonArea);
    ItsOkButton->setDefault(true);
    ItsCancelButton = DialogControls::Button(this, QStringLiteral("取消"), CancelButtonArea);
    SetCancelButton(ItsCancelButton);

    ItsGameMap = new GameMap(this);
    ItsGameMap->setGeometry(TheGameMapArea);
    ItsGameMap->setFocusPolicy(Qt::NoFocus);

    ItsGameNumberField = DialogControls::TextField(this, GameNumberFieldArea);
    ItsGameNumberField->setReadOnly(true);
    ItsGameNumberField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Event_Open replaces this text with the field's own number.
    ItsGameNumberField->setText(QString::number(GameCardSet::LastDealNumber));

    ItsPagePopupMenu = new QComboBox(this);
    ItsPagePopupMenu->setGeometry(PagePopupMenuArea);
    ItsPagePopupMenu->setFont(DialogControls::SystemFont());
    ItsPagePopupMenu->addItems({ QStringLiteral("情報"), QStringLiteral("1-8000"),
        QStringLiteral("8001-16000"), QStringLiteral("16001-24000"), QStringLiteral("24001-32000") });
    // Combo box indices go straight to ChangePage and come straight back from PageSelected, so the
    // item order must match the map's page numbering.
    ItsPagePopupMenu->setCurrentIndex(GameMap::InformationPage);

    ItsGameNumberText = DialogControls::Label(this, QString(), GameNumberTextArea);
    ItsGameNumberText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    setTabOrder(ItsOkButton, ItsCancelButton);
    setTabOrder(ItsCancelButton, ItsGameNumberField);
    setTabOrder(ItsGameNumberField, ItsPagePopupMenu);

    QObject::connect(ItsOkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
    QObject::connect(ItsCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    QObject::connect(
        ItsGameMap, &GameMap::PageSelected, this, [this](int page) { TheGameMap_PageSelected(page); });
    QObject::connect(ItsGameMap, &GameMap::GameTraced, this, [this](int n) { TheGameMap_GameTraced(n); });
    QObject::connect(ItsGameMap, &GameMap::GameSelected, this, [this](int n) { TheGameMap_GameSelected(n); });
    QObject::connect(ItsGameMap, &GameMap::Created, this, [this] { TheGameMap_Created(); });
    // Connected only now, so that filling the menu changed no page. The
    // menu reports the program's own choices too.
    QObject::connect(
        ItsPagePopupMenu, &QComboBox::currentIndexChanged, this, [this] { PagePopupMenu_Change(); });

    // The map opens with the controls, before the window's own open step.
    ItsGameMap->Open();
}

void GameMapWindow::TheGameMap_Created()
{
    ItsGameMap->CreateOffscreen(MapDepth, true);
}

void GameMapWindow::Event_Open()
{
    GameField* field = Field();
    // With no field the stored number is -1, and the text field shows 0 instead.
    LastGameNumber = field ? field->RefGameNumber() : -1;
    ItsGameNumberField->setText(QString::number(std::max(LastGameNumber, 0)));
    // Lent after the number is read; with no field the map keeps whatever records it already held.
    LendRecords(field);
}

void GameMapWindow::LendRecords(GameField* field)
{
    if (!field) {
        return;
    }
    // ItsLender is a QPointer, so it reads null once the field is gone.
    ItsLender = field;
    QObject::connect(field, &GameField::GameTypeChanged, this, [this] { TakeRecordsBack(); });
    QObject::connect(field, &QObject::destroyed, this, [this] { TakeRecordsBack(); });
    ItsGameMap->SetGameRecord(field->RefGameRecord());
}

void GameMapWindow::TakeRecordsBack()
{
    // The map lets go of the records first, before anything else can make it draw with them.
    ItsGameMap->SetGameRecord(nullptr);
    // ItsLender may already be null while the field is being destroyed; its connections go away
    // with it then.
    if (ItsLender) {
        // Removes every connection from the field to this window, so a later lend starts from
        // none.
        QObject::disconnect(ItsLender, nullptr, this, nullptr);
    }
    ItsLender = nullptr;
}

void GameMapWindow::Event_Close()
{
    TakeRecordsBack();
}

void GameMapWindow::TheGameMap_GameTraced(int number)
{
    // Numbers of 1 or more show with a trailing marker, for example 1234 shows as "1234 >". Zero
    // or below clears the label.
    ItsGameNumberText->setText(number >= 1 ? QString::number(number) + QStringLiteral(" >") : QString());
}

void GameMapWindow::TheGameMap_GameSelected(int number)
{
    ItsGameNumberField->setText(QString::number(number));
}

void GameMapWindow::TheGameMap_PageSelected(int page)
{
    // QComboBox signals only a real change of index, so an unchanged page does not bounce back to
    // the map through PagePopupMenu_Change.
    ItsPagePopupMenu->setCurrentIndex(page);
}

void GameMapWindow::PagePopupMenu_Change()
{
    ItsGameMap->ChangePage(ItsPagePopupMenu->currentIndex());
}

void GameMapWindow::OkButton_Action()
{
    // The field holds only what this window wrote: the number in use or a
    // deal picked on the map.
    const std::optional<int> n = ReadGameNumber(ItsGameNumberField->text());
    // Text that does not parse, or the number read at open, closes the window without dealing. For
    // example, opened on 5 and 5 picked, SetGameNumber is not called.
    if (n && *n != LastGameNumber) {
        if (GameField* field = Field()) {
            field->SetGameNumber(*n);
        }
    }
    Close();
}

void GameMapWindow::CancelButton_Action()
{
    Close();
}
