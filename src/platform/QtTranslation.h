#pragma once

namespace platform {

// The program speaks Japanese whatever the locale, and so do Qt's own
// dialogs (colour picker, save dialog and its questions, printing): Qt's
// Japanese translation is installed on the running application. Returns
// whether it was found; without it those dialogs stay in English.
bool InstallQtTranslation();

} // namespace platform
