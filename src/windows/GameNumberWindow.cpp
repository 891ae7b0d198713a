#include "windows/GameNumberWindow.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "engine/GameField.h"
#include "windows/DialogControls.h"
#include "windows/MainWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

QPointer<GameNumberWindow> theGameNumberWindow;

constexpr QRect StaticText1Area(20, 20, 70, 20);
constexpr QRect CancelButtonArea(30, 60, 50, 20);
constexpr QRect OkButtonArea(100, 60, 50, 20);
constexpr QRect GameNumberFieldArea(100, 19, 60, 22);

// The digit's value for 0-9 and for their full-width forms, which a Japanese
// input method often types; -1 for any other character.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'０' && u <= u'９') {
        return u - u'０';
    }
    return -1;
}

// The text read as a deal number: a whole number from 0 to 32000, with
// blanks around it allowed; nothing for any other text.
std::optional<int> ReadGameNumber(const QString& text)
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
        value = value * 10 + digit;
        // Stopping here keeps any length of digits from overflowing.
        if (value > GameNumberWindow::MaxGameNumber) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

GameNumberWindow::GameNumberWindow()
{
    Layout();
    CreateControls();
}

GameNumberWindow* GameNumberWindow::Instance()
{
    if (!theGameNumberWindow || theGameNumberWindow->IsClosed()) {
        theGameNumberWindow = new GameNumberWindow();
    }
    return theGameNumberWindow;
}

void GameNumberWindow::Layout()
{
    setWindowTitle(QStringLiteral("ゲーム番号指定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(WindowWidth, WindowHeight);
    SetCentredOverFront(true);
}

void GameNumberWindow::CreateControls()
{
    _CreateControls0();
}

void GameNumberWindow::_CreateControls0()
{
    ItsStaticText1 = DialogControls::Label(this, QStringLiteral("ゲーム番号"), StaticText1Area);
    ItsCancelButton = DialogControls::Button(this, QStringLiteral("取消"), CancelButtonArea);
    ItsOkButton = DialogControls::Button(this, QStringLiteral("設定"), OkButtonArea);
    ItsOkButton->setDefault(true);
    ItsGameNumberField = DialogControls::TextField(this, GameNumberFieldArea);
    setTabOrder(ItsCancelButton, ItsOkButton);
    setTabOrder(ItsOkButton, ItsGameNumberField);
    QObject::connect(ItsCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    QObject::connect(ItsOkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
}

GameField* GameNumberWindow::Field()
{
    MainWindow* main = MainWindow::Existing();
    return main ? main->TheGameField() : nullptr;
}

void GameNumberWindow::Event_Open()
{
    GameField* field = Field();
    LastGameNumber = field ? field->RefGameNumber() : -1;
    ItsGameNumberField->setText(QString::number(std::max(LastGameNumber, 0)));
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
            app->ItsSoundPlayer->Play(BeepSnd());
        }
        ItsGameNumberField->setFocus();
        ItsGameNumberField->selectAll();
        return;
    }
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

void GameNumberWindow::keyPressEvent(QKeyEvent* event)
{
    if (DialogControls::IsCancelKey(*event)) {
        event->accept();
        ItsCancelButton->click();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}
