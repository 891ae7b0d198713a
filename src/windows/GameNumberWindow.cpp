/*
 * Runs the deal-number dialog: a label, a text field and two buttons. On open it reads the field's
 * deal number, keeps it for comparison and shows it selected, with the focus on the field. OK
 * parses the text with ReadGameNumber. A rejected number beeps and is selected again for retyping.
 * An accepted number is passed to the field only when it differs from the one read at open, and
 * then the dialog closes.
 */
#include "windows/GameNumberWindow.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "engine/GameField.h"
#include "windows/DialogControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

constexpr QRect StaticText1Area(20, 20, 70, 20);
constexpr QRect CancelButtonArea(30, 60, 50, 20);
constexpr QRect OkButtonArea(100, 60, 50, 20);
constexpr QRect GameNumberFieldArea(100, 19, 60, 22);

} // namespace

GameNumberWindow::GameNumberWindow()
{
    Layout();
    CreateControls();
}

GameNumberWindow* GameNumberWindow::Instance()
{
    return Single<GameNumberWindow>();
}

void GameNumberWindow::Layout()
{
    SetFrame(QStringLiteral("ゲーム番号指定"), WindowWidth, WindowHeight);
}

void GameNumberWindow::CreateControls()
{
    _CreateControls0();
}

void GameNumberWindow::_CreateControls0()
{
    ItsStaticText1 = DialogControls::Label(this, QStringLiteral("ゲーム番号"), StaticText1Area);
    ItsCancelButton = DialogControls::Button(this, QStringLiteral("取消"), CancelButtonArea);
    SetCancelButton(ItsCancelButton);
    ItsOkButton = DialogControls::Button(this, QStringLiteral("設定"), OkButtonArea);
    ItsOkButton->setDefault(true);
    ItsGameNumberField = DialogControls::TextField(this, GameNumberFieldArea);
    // The tab order runs from Cancel to OK and then to the number field.
    setTabOrder(ItsCancelButton, ItsOkButton);
    setTabOrder(ItsOkButton, ItsGameNumberField);
    QObject::connect(ItsCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    QObject::connect(ItsOkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
}

void GameNumberWindow::Event_Open()
{
    GameField* field = Field();
    // -1 when there is no field; the text then reads 0, since std::max lifts -1 to 0.
    LastGameNumber = field ? field->RefGameNumber() : -1;
    ItsGameNumberField->setText(QString::number(std::max(LastGameNumber, 0)));
    // Selected and focused, so the first key the player types replaces the whole number.
    ItsGameNumberField->selectAll();
    ItsGameNumberField->setFocus();
}

void GameNumberWindow::OkButton_Action()
{
    const std::optional<int> n = ReadGameNumber(ItsGameNumberField->text());
    if (!n) {
        // A number that cannot be dealt is refused, and the player may
        // type over it at once.
        if (Appl* app = App(); app && app->ItsSoundPlayer) {
            // The beep is skipped when there is no application or no sound player; the reselection
            // still happens.
            app->ItsSoundPlayer->Play(BeepSnd());
        }
        ItsGameNumberField->setFocus();
        ItsGameNumberField->selectAll();
        return;
    }
    // An unchanged number skips SetGameNumber; with no field, OK only closes.
    if (*n != LastGameNumber) {
        if (GameField* field = Field()) {
            field->SetGameNumber(*n);
        }
    }
    Close();
}

void GameNumberWindow::CancelButton_Action()
{
    Close();
}
