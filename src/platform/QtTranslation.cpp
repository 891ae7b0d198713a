#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <clocale>

namespace platform {

bool InstallQtTranslation()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    // Once per application, however often it is asked.
    static QPointer<QTranslator> installed;
    if (installed) {
        return true;
    }
    auto* translator = new QTranslator(app);
    // qt_ja gathers the catalogues of Qt's modules (qtbase_ja, qtmultimedia_ja).
    if (!translator->load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

namespace {
// The variable that names the locale of every category at once.
constexpr const char* AllCategories = "LC_ALL";
} // namespace

JapaneseLocale::JapaneseLocale()
{
    // The C library keeps the player's own locale: set from the environment
    // now, it stays when Qt sets it again from a name it may not have.
    std::setlocale(LC_ALL, "");
    if (qEnvironmentVariableIsSet(AllCategories)) {
        ItsNamed = qgetenv(AllCategories);
    }
    qputenv(AllCategories, "ja_JP.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

JapaneseLocale::~JapaneseLocale()
{
    // Read now, should the application not have read it yet.
    QLocale::system();
    if (ItsNamed) {
        qputenv(AllCategories, *ItsNamed);
    } else {
        qunsetenv(AllCategories);
    }
}

} // namespace platform
