#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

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

} // namespace platform
