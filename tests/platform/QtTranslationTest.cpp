#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

bool IsJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF)) {
            return true;
        }
    }
    return false;
}

// Qt's own dialogs, as the program opens them, must speak Japanese on every
// button that has words on it.
TEST(QtTranslationTest, EveryStandardDialogHasJapaneseOnItsButtons)
{
    ASSERT_TRUE(platform::InstallQtTranslation()) << "Debian's qt6-translations-l10n is missing";
    EXPECT_TRUE(platform::InstallQtTranslation()) << "a second call is harmless";
    QPrinter printer;
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        { "colour picker", [] { return std::make_unique<QColorDialog>(Qt::white); } },
        { "save dialog",
            [] {
                auto dialog = std::make_unique<QFileDialog>();
                dialog->setAcceptMode(QFileDialog::AcceptSave);
                dialog->setOption(QFileDialog::DontUseNativeDialog);
                return dialog;
            } },
        { "replace question",
            [] {
                return std::make_unique<QMessageBox>(
                    QMessageBox::Warning, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            } },
        { "print dialog", [&printer] { return std::make_unique<QPrintDialog>(&printer); } },
        { "page setup", [&printer] { return std::make_unique<QPageSetupDialog>(&printer); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        int japanese = 0;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const QString text = button->text();
            // "OK" is what the Japanese translation says too; "..." and
            // pictures carry no words.
            if (!button->isVisible() || text == QLatin1String("OK")
                || !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) {
                japanese += IsJapanese(text) ? 1 : 0;
                continue;
            }
            EXPECT_TRUE(IsJapanese(text)) << text.toStdString();
            ++japanese;
        }
        EXPECT_GT(japanese, 0);
        dialog->hide();
    }
    EXPECT_TRUE(IsJapanese(
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")))
        << "the save dialog's question before it replaces a file";
}

} // namespace
