#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Only a stop for a model that never tells; the answer comes at once.
constexpr int ModelLimitMs = 10000;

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

// The save dialog dates the files in its list in the system's locale, the
// colour picker and the print dialog write their numbers in the default one:
// both are Japan's, as the program and its tests set Qt up.
TEST(QtTranslationTest, QtsDialogsGiveDatesAndNumbersAsInJapan)
{
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(QLocale().name().toStdString(), japan.name().toStdString());
    EXPECT_EQ(QLocale::system().name().toStdString(), japan.name().toStdString());
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("成績.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime written(QDate(2026, 12, 14), QTime(9, 5));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    // The model reads the folder on a thread of its own and tells when it has.
    QFileSystemModel files;
    QEventLoop loading;
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, &loading, &QEventLoop::quit);
    QTimer::singleShot(ModelLimitMs, &loading, &QEventLoop::quit);
    const QModelIndex root = files.setRootPath(folder.path());
    loading.exec();
    ASSERT_EQ(files.rowCount(root), 1);
    constexpr int DateColumn = 3;
    EXPECT_EQ(
        files.index(0, DateColumn, root).data().toString(), japan.toString(written, QLocale::ShortFormat));
}

// The same whatever locale the environment names: the test above in a test
// program started under each.
TEST(QtTranslationTest, QtsDialogsGiveDatesAsInJapanUnderAnySystemLocale)
{
    const std::pair<const char*, const char*> names[] = {
        { "LANG", "C.UTF-8" },
        { "LANG", "en_US.UTF-8" },
        { "LC_ALL", "en_GB.UTF-8" },
        { "LC_TIME", "de_DE.UTF-8" },
    };
    for (const auto& [variable, locale] : names) {
        SCOPED_TRACE(std::string(variable) + "=" + locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : environment.keys()) {
            if (key == QLatin1String("LANG") || key == QLatin1String("LANGUAGE") || key.startsWith("LC_")) {
                environment.remove(key);
            }
        }
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(locale));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=QtTranslationTest.QtsDialogsGiveDatesAndNumbersAsInJapan") });
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    }
}

} // namespace
