#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// Keeps the page setup for the whole run and opens and closes the printer's
// page surface for one print job. The setup is kept only for this run. The
// printer itself is made on first use: making one loads the print system and
// asks the print service for its printers, which a run without printing
// should not wait for.
class PagePrinter {
public:
    // The dialog steps, replaceable so that tests run without a display:
    // each gets the printer that carries the setup and answers whether the
    // user confirmed.
    using DialogStep = std::function<bool(QPrinter& printer)>;
    static constexpr int PointsPerInch = 72;

    explicit PagePrinter(bool fullResolution);
    ~PagePrinter();

    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    QString VersionInfo() const { return QStringLiteral("2012-03-31,1"); }
    void SetupDialog();
    bool IsPrinterReady() const { return !ItsSetupString.isEmpty(); }
    bool OpenPrinter();
    void ClosePrinter();
    // The open job's page surface, or nullptr.
    QPainter* GetGraphics() const { return ItsGraphics.get(); }
    int RefVerticalResolution() const;
    int RefHorizontalResolution() const;
    // Whether the printer has been made yet.
    bool HasPrinter() const { return ItsPrinterSetup != nullptr; }

    void SetSetupDialogStep(DialogStep step) { ItsSetupStep = std::move(step); }
    void SetPrintDialogStep(DialogStep step) { ItsPrintStep = std::move(step); }

    // The text form of a page setup: size, orientation and margins.
    static QString SetupStringOf(const QPrinter& printer);

private:
    QPrinter& Printer() const;

    bool ItsFullResolution;
    mutable std::unique_ptr<QPrinter> ItsPrinterSetup;
    QString ItsSetupString;
    std::unique_ptr<QPainter> ItsGraphics;
    DialogStep ItsSetupStep;
    DialogStep ItsPrintStep;
};
