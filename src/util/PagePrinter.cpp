#include "util/PagePrinter.h"

#include "platform/QtTranslation.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Over the window whose command asked for it, and minimised and raised with it.
QWidget* Owner()
{
    return QApplication::activeWindow();
}

bool RunPageSetupDialog(QPrinter& printer)
{
    platform::InstallQtTranslation();
    QPageSetupDialog dialog(&printer, Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool RunPrintDialog(QPrinter& printer)
{
    platform::InstallQtTranslation();
    QPrintDialog dialog(&printer, Owner());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PagePrinter::PagePrinter(bool fullResolution)
    : ItsFullResolution(fullResolution)
    , ItsSetupStep(RunPageSetupDialog)
    , ItsPrintStep(RunPrintDialog)
{
}

PagePrinter::~PagePrinter()
{
    ClosePrinter();
}

QPrinter& PagePrinter::Printer() const
{
    if (!ItsPrinterSetup) {
        ItsPrinterSetup = std::make_unique<QPrinter>(
            ItsFullResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        // Pages are laid out in points, 72 to the inch; at the screen's
        // resolution a page would fill only part of the sheet.
        if (!ItsFullResolution) {
            ItsPrinterSetup->setResolution(PointsPerInch);
        }
    }
    return *ItsPrinterSetup;
}

QString PagePrinter::SetupStringOf(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1;%2;%3,%4,%5,%6")
        .arg(layout.pageSize().key())
        .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"))
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom());
}

void PagePrinter::SetupDialog()
{
    if (ItsSetupStep && ItsSetupStep(Printer())) {
        ItsSetupString = SetupStringOf(Printer());
    }
}

bool PagePrinter::OpenPrinter()
{
    if (!IsPrinterReady() || ItsGraphics) {
        return false;
    }
    if (!ItsPrintStep || !ItsPrintStep(Printer())) {
        return false;
    }
    auto painter = std::make_unique<QPainter>();
    // A printer that cannot start the job (no device, unwritable file) gives
    // no surface, so the caller does not draw into nothing.
    if (!painter->begin(&Printer())) {
        return false;
    }
    ItsGraphics = std::move(painter);
    return true;
}

void PagePrinter::ClosePrinter()
{
    if (!ItsGraphics) {
        return;
    }
    ItsGraphics->end();
    ItsGraphics.reset();
}

int PagePrinter::RefVerticalResolution() const
{
    return Printer().resolution();
}

int PagePrinter::RefHorizontalResolution() const
{
    return Printer().resolution();
}
