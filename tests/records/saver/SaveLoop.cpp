// Saves the records of game type 0 and a settings store over and over, until
// it is killed: the program a crash test kills at random instants. Save k
// starts deal (k - 1) mod 32000 + 1 and writes k into the settings. One line
// on standard output before and after each save tells the test how far it
// got: "R k" / "r k" for the records, "S k" / "s k" for the settings, after a
// first line "ready <total count> <settings number>" with what it restored.
#include "records/GameRecord.h"
#include "util/ApplPreferences.h"

#include <cstdio>
#include <unistd.h>

namespace {

void Say(const char* what, int a, int b = -1)
{
    char line[64];
    const int length = b < 0 ? std::snprintf(line, sizeof line, "%s %d\n", what, a)
                             : std::snprintf(line, sizeof line, "%s %d %d\n", what, a, b);
    // One write per line, unbuffered, so that a kill loses no line already said.
    if (write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) {
        _exit(4);
    }
}

} // namespace

int main()
{
    GameRecord records(0);
    ApplPreferences settings(QStringLiteral("Corvinelの設定"), "Kvtn");
    settings.Restore();
    settings.DefaultData(QByteArray(10, '0') + QByteArray(246, '-'));
    const int first = records.GetTotalCount();
    Say("ready", first, settings.GetPartInteger(1, 10));
    for (int k = first + 1;; ++k) {
        Say("R", k);
        records.GameStart((k - 1) % GameCardSet::LastDealNumber + 1);
        if (!records.SaveRecord()) {
            return 2;
        }
        Say("r", k);
        Say("S", k);
        settings.SetPartInteger(k, 1, 10);
        if (!settings.Save()) {
            return 3;
        }
        Say("s", k);
    }
}
