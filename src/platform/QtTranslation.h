#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The program speaks Japanese whatever the locale, and so do Qt's own
// dialogs (colour picker, save dialog and its questions, printing): Qt's
// Japanese translation is installed on the running application. Returns
// whether it was found; without it those dialogs stay in English.
bool InstallQtTranslation();

// Qt's dialogs also give dates, sizes and numbers as in Japan, whatever
// locale the system names: the QApplication is made while one of these
// stands. Qt reads the system's locale once, from the environment, and its
// file dialog dates the files in that locale, not in the default one.
class JapaneseLocale {
public:
    JapaneseLocale();
    // The environment as it was, for the processes started later.
    ~JapaneseLocale();
    JapaneseLocale(const JapaneseLocale&) = delete;
    JapaneseLocale& operator=(const JapaneseLocale&) = delete;

private:
    std::optional<QByteArray> ItsNamed;
};

} // namespace platform
