/*
 * Saves pictures of the program's dialogs as they appear over the running program. The test first
 * writes records, a zero-filled point file and a preference file, then starts the program. It then
 * opens each dialog in turn. Each dialog is photographed in one or more states and then closed
 * with its cancel button.
 */
#include "ShotsFolder.h"
#include "records/GameMap.h"
#include "windows/GameMapWindow.h"
#include "windows/GameNumberWindow.h"
#include "windows/ProgramRun.h"
#include "windows/RecordInportDialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// Each dialog shown over the running program, as it draws itself; on a
// real display the whole screen too.
class DialogShots : public ProgramRun {
protected:
    static void Shoot(QWidget* dialog, const QString& name)
    {
        // The widget paints itself into a picture, so this works even with no display.
        EXPECT_TRUE(dialog->grab().save(ShotsFolder() + "/" + name + ".png"));
        // The offscreen platform has no screen to grab, so the whole-screen picture is taken only
        // on a real display. Pending events are handled first so that the screen is up to date.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            QCoreApplication::processEvents();
            QScreen* screen = QGuiApplication::primaryScreen();
            EXPECT_TRUE(screen->grabWindow(0).save(ShotsFolder() + "/" + name + "-screen.png"));
        }
    }
};

TEST_F(DialogShots, EveryDialog)
{
    // Deals of every kind across the pages, the one in play among them.
    std::map<int, int> deals;
    // Every third deal is recorded. For example, n = 7 stores 47, n = 10 stores -2 and n = 1
    // stores 0.
    for (int n = 1; n <= GameCardSet::LastDealNumber; n += 3) {
        deals[n] = n % 7 == 0 ? 40 + n % 50 : (n % 5 == 0 ? -1 - n % 3 : 0);
    }
    WriteRecords(0, deals, 9000, 1500, 1234);
    WriteBytes(PrefPath("corvinel.point"), QByteArray(GameCardSet::LastDealNumber, '\0'));
    WriteBytes(PrefPath("corvinel.pref"), "1\r2\r3\r4\r5\r6\r");
    Start();

    GameNumberWindow* number = GameNumberWindow::Instance();
    WhileShown(number, [&] {
        Shoot(number, "deal-number");
        number->CancelButton()->click();
    });

    GameMapWindow* map = GameMapWindow::Instance();
    WhileShown(map, [&] {
        Shoot(map, "deal-map-information");
        map->PagePopupMenu()->setCurrentIndex(1);
        // Drags from (306, 87) to (310, 91) on the map's second page.
        map->TheGameMap()->Event_MouseDown(146 + 4 * 40, 7 + 4 * 20);
        map->TheGameMap()->Event_MouseMove(146 + 4 * 41, 7 + 4 * 21);
        Shoot(map, "deal-map-page1");
        map->CancelButton()->click();
    });

    RecordInportDialog* inport = RecordInportDialog::Instance();
    WhileShown(inport, [&] {
        Shoot(inport, "take-over");
        inport->MergeButton()->setChecked(true);
        inport->StaticText3()->show();
        Shoot(inport, "take-over-busy");
        inport->CancellButton()->click();
    });
}

} // namespace
