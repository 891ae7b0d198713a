/*
 * Exercises the page printer with both dialogs swapped for lambdas set in SetUp. The setup step
 * counts its calls and applies the chosen orientation only when it answers yes. The print step
 * counts its calls, sends the job to a PDF file in a temporary folder and returns the chosen
 * answer. The tests change the answer fields between calls to check that a job opens only after a
 * confirmed setup, that only one job is open at a time, and that a cancelled print dialog writes
 * no file.
 */
#include "util/PagePrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The dialogs are replaced by steps that answer as the user would; the
// print step sends the job to a PDF file.
class PagePrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The orientation is applied only on a confirmed setup, so a cancelled setup leaves the
        // printer's layout as it was.
        printer.SetSetupDialogStep([this](QPrinter& setup) {
            ++setupDialogs;
            if (setupAnswer) {
                setup.setPageOrientation(orientation);
            }
            return setupAnswer;
        });
        printer.SetPrintDialogStep([this](QPrinter& job) {
            ++printDialogs;
            // PDF output writes the job to pdfPath, so no printer is needed and the result can be
            // read back afterwards.
            job.setOutputFormat(QPrinter::PdfFormat);
            job.setOutputFileName(pdfPath);
            return printAnswer;
        });
    }

    QTemporaryDir folder;
    // Members initialise in declaration order, so folder exists before its file path is taken
    // here.
    QString pdfPath = folder.filePath("page.pdf");
    PagePrinter printer { false };
    bool setupAnswer = true;
    bool printAnswer = true;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int setupDialogs = 0;
    int printDialogs = 0;
};

TEST_F(PagePrinterTest, NotReadyUntilASetupIsConfirmed)
{
    EXPECT_FALSE(printer.IsPrinterReady());
    EXPECT_FALSE(printer.OpenPrinter());
    EXPECT_EQ(printDialogs, 0) << "no dialog without a page setup";
    EXPECT_FALSE(printer.HasPrinter()) << "no printer is made before a page setup";

    setupAnswer = false;
    printer.SetupDialog();
    EXPECT_FALSE(printer.IsPrinterReady());
    EXPECT_TRUE(printer.HasPrinter()) << "the setup dialog works on the printer";

    setupAnswer = true;
    printer.SetupDialog();
    EXPECT_TRUE(printer.IsPrinterReady());
    setupAnswer = false;
    printer.SetupDialog();
    EXPECT_TRUE(printer.IsPrinterReady()) << "a cancelled later setup keeps the earlier one";
}

TEST_F(PagePrinterTest, PrintsOnePageWithTheSetupAndOneJobAtATime)
{
    printer.SetupDialog();
    ASSERT_TRUE(printer.OpenPrinter());
    QPainter* page = printer.GetGraphics();
    ASSERT_NE(page, nullptr);
    // While a job is open, a second OpenPrinter refuses and GetGraphics keeps returning the same
    // painter.
    EXPECT_FALSE(printer.OpenPrinter()) << "a job is open already";
    EXPECT_EQ(printer.GetGraphics(), page);
    page->drawText(100, 100, QStringLiteral("成績"));
    // The fixture's landscape orientation makes the device wider than tall, where Qt's default
    // portrait page would be taller than wide.
    const QSize area(page->device()->width(), page->device()->height());
    EXPECT_GT(area.width(), area.height()) << "the landscape setup reaches the print job";
    printer.ClosePrinter();
    EXPECT_EQ(printer.GetGraphics(), nullptr);

    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes %PDF, which shows ClosePrinter left a complete file header
    // on disk.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(PagePrinterTest, CancelledPrintDialogOpensNoJob)
{
    printer.SetupDialog();
    printAnswer = false;
    EXPECT_FALSE(printer.OpenPrinter());
    EXPECT_EQ(printer.GetGraphics(), nullptr);
    printer.ClosePrinter(); // nothing open: nothing happens
    EXPECT_FALSE(QFile::exists(pdfPath));
}

} // namespace
