#include "EngineGame.h"

#include "EnginePlay.h"
#include "InstalledProgram.h"
#include "app/GameType.h"
#include "app/ResourceCatalogue.h"
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"
#include "platform/ResourceFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The harness makes every sound silent and reads them from a folder of its
// own; the games here draw with the installed program's own pictures, so
// that the field can be compared with what they draw. Sounds stay silent.
void UseProgramResources()
{
    static const bool done = [] {
        {
            GameHarness<GameViewFC> first;
        }
        const QString bin = QFileInfo(InstalledProgram::ProgramPath()).absolutePath();
        QString folder = bin + QStringLiteral("/../share/corvinel/Resources");
        if (!QDir(folder).exists()) {
            folder = bin + QStringLiteral("/../Resources");
        }
        platform::SetResourceFolderForTest(QDir(folder).absolutePath());
        ResetResourceCatalogueForTest();
        return true;
    }();
    (void)done;
}

} // namespace

std::unique_ptr<EngineGame> EngineGame::Make(int gameType, int deal)
{
    UseProgramResources();
    switch (gameType) {
    case GameType::FreeCell:
        return std::make_unique<EnginePlay<GameViewFC>>(deal);
    case GameType::Calculation:
        return std::make_unique<EnginePlay<GameViewCL>>(deal);
    case GameType::Klondike:
        return std::make_unique<EnginePlay<GameViewCD>>(deal);
    case GameType::Golf:
        return std::make_unique<EnginePlay<GameViewGF>>(deal);
    case GameType::EightOff:
        return std::make_unique<EnginePlay<GameViewEO>>(deal);
    case GameType::Yukon:
        return std::make_unique<EnginePlay<GameViewYK>>(deal);
    case GameType::Pyramid:
        return std::make_unique<EnginePlay<GameViewPY>>(deal);
    default:
        return nullptr;
    }
}
