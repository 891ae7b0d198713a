/*
 * Builds the help window: a tab panel whose pages stay empty, with seven QTextEdit areas laid over
 * it, one per tab, and only the chosen tab's area visible. Each area is filled from HelpTexts and
 * given a hanging indent on lines that open with full-width spaces. Every area except the last is
 * read-only. Instance keeps a single window through a guarded pointer and builds a new one when
 * the old one is gone or closed. The close command is bound as a menu handler.
 */
#include "windows/HelpWindow.h"

#include "app/Appl.h"
#include "platform/Graphics.h"
#include "windows/HelpTexts.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// A guarded pointer: it becomes null when the window is deleted.
QPointer<HelpWindow> theHelpWindow;

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 370;
constexpr int TabTitleSize = 9;
constexpr int TextSize = 12;
constexpr QRect TabPanelArea(0, 1, 400, 369);
constexpr QRect EditFieldArea(6, 23, 388, 342);

QFont SystemFont(int pixelSize)
{
    QFont font(platform::Graphics::DefaultFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

HelpWindow::HelpWindow()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

HelpWindow* HelpWindow::Instance()
{
    // A window that is closed but not yet deleted is not reused.
    if (!theHelpWindow || theHelpWindow->IsClosed()) {
        theHelpWindow = new HelpWindow();
    }
    return theHelpWindow;
}

void HelpWindow::Layout()
{
    setWindowTitle(QStringLiteral("Corvinelの説明"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinimizeButtonHint);
    SetFilledContent(Qt::white, WindowWidth, WindowHeight);
    SetCentredOverFront(true);
}

void HelpWindow::CreateControls()
{
    _CreateControls0();
}

void HelpWindow::_CreateControls0()
{
    ItsTabPanel = new QTabWidget(centralWidget());
    ItsTabPanel->setGeometry(TabPanelArea);
    ItsTabPanel->tabBar()->setFont(SystemFont(TabTitleSize));
    ItsTabPanel->setFocusPolicy(Qt::NoFocus);
    for (int tab = 0; tab < TabCount; ++tab) {
        ItsTabPanel->addTab(new QWidget(), HelpTexts::Title(tab));
    }
    // The areas are created after the tab widget as siblings, so they stack above it.
    for (int tab = 0; tab < TabCount; ++tab) {
        ItsEditFields[static_cast<size_t>(tab)] = MakeEditField(tab);
    }
    ItsTabPanel->setCurrentIndex(0);
    // Shown directly: setting index 0 again may emit no currentChanged, and the connection is not
    // made yet.
    ShowEditFieldOf(0);
    QObject::connect(
        ItsTabPanel, &QTabWidget::currentChanged, ItsTabPanel, [this](int tab) { ShowEditFieldOf(tab); });
}

QTextEdit* HelpWindow::MakeEditField(int tab)
{
    auto* field = new QTextEdit(centralWidget());
    field->setGeometry(EditFieldArea);
    field->setFont(SystemFont(TextSize));
    field->setLineWrapMode(QTextEdit::WidgetWidth);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setTabChangesFocus(true);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    // The selection is hidden while the area does not have the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    field->setPalette(palette);
    field->setAcceptRichText(false);
    field->setPlainText(HelpTexts::Text(tab));
    HangIndentedLines(*field);
    // Read-only areas select with the mouse and show no caret.
    field->setReadOnly(tab < TabCount - 1);
    return field;
}

void HelpWindow::HangIndentedLines(QTextEdit& field)
{
    // A line that opens with two or more full-width spaces (the history's
    // changes) wraps under its own text, not back at the left edge.
    const QFontMetricsF metrics(field.font());
    field.document()->setUndoRedoEnabled(false); // not an edit the user could undo
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int spaces = 0;
        // Counts leading U+3000 ideographic spaces only; ordinary spaces do not count.
        while (spaces < text.size() && text.at(spaces) == QChar(0x3000)) {
            ++spaces;
        }
        if (spaces < 2) {
            continue;
        }
        // The left margin moves every line of the block right, and the negative first-line indent
        // pulls the first line back. For example, two spaces 12 pixels wide give a margin of 24
        // and an indent of -24. The first line then starts at 0 and the wrapped lines start at 24.
        const qreal indent = metrics.horizontalAdvance(text.left(spaces));
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(indent);
        format.setTextIndent(-indent);
        QTextCursor(block).setBlockFormat(format);
    }
    // The text loads as unmodified, with undo on again for the player's own edits in the editable
    // area.
    field.document()->setUndoRedoEnabled(true);
    field.document()->setModified(false);
}

void HelpWindow::ShowEditFieldOf(int tab)
{
    for (int i = 0; i < TabCount; ++i) {
        EditField(i)->setVisible(i == tab);
    }
}

void HelpWindow::AddMenuHandlers()
{
    AddMenuHandler(
        QStringLiteral("FileClose"), std::function<bool()>([this] { return _FileClose_Action(); }));
}

void HelpWindow::Event_EnableMenuItems()
{
    if (platform::MenuItem* item = FileClose()) {
        item->Enable();
    }
}

bool HelpWindow::_FileClose_Action()
{
    Close();
    return false;
}
