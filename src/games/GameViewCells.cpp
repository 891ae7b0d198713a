/*
 * Shared click handling for the cell games. A first click selects the run that SelectTest allows.
 * A second click on another pile sends a run of several cards to GroupMove, which weighs it
 * against the free piles, and a single card to IsSingleMoveAllowed. Clicks only record the
 * destination in ItsDestStackIndex, and a group's weight in ItsMoveStackCount.
 */
#include "games/GameViewCells.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int ColumnCount = 8;
constexpr int FullRows = 6; // deal steps that give every column a card
constexpr int LastRowCount = 4;
}

GameViewCells::GameViewCells(platform::Graphics* graphics, int firstColumn, int lastPile)
    : GameViewHomes(graphics, lastPile)
    , ItsFirstColumn(firstColumn)
{
}

int GameViewCells::SelectTest(const GameCardStack& pile, int depth) const
{
    // Card -k lies under card -(k - 1): at depth 3, if CardTest links both pairs among the top
    // three cards, the run is 3; a break at k = 3 gives 2.
    return CardRules::RunFromTop(
        pile, depth, [&](int k) { return CardTest(*pile.GetCard(-k), *pile.GetCard(-(k - 1))); });
}

bool GameViewCells::DealInRows(int step, int lastRowPile)
{
    if (step > FullRows) {
        return true;
    }
    // The card index is 8 * step + i. Steps 0 to 5 deal cards 0..47 across the columns, step 6
    // deals cards 48..51 from lastRowPile on, and step 7 reports the deal complete.
    const int count = step < FullRows ? ColumnCount : LastRowCount;
    const int first = step < FullRows ? ItsFirstColumn : lastRowPile;
    for (int i = 0; i < count; ++i) {
        DealCard(ColumnCount * step + i, first + i, FaceUp);
    }
    return false;
}

void GameViewCells::ViewClick(int pile, int depth)
{
    if (ItsSelectStackIndex < 0) {
        SelectOrRefuse(pile, depth);
    } else {
        ClickWithSelection(pile, depth);
    }
}

void GameViewCells::ClickWithSelection(int pile, int depth)
{
    const int source = ItsSelectStackIndex;
    if (pile < 0) {
        CancelSelection();
        return;
    }
    if (pile == source) {
        // Only a single column card picked again may go on to a double click.
        if (IsColumn(source) && Reselect(depth) && Pile(source).RefSelection() == 1) {
            IsDoubleClickAllowd = true;
        }
        return;
    }
    // A run of more than one card can go only onto a column.
    if (IsColumn(pile) && Pile(source).RefSelection() > 1) {
        GroupMove(pile);
        return;
    }
    if (IsSingleMoveAllowed(pile)) {
        ItsDestStackIndex = pile;
    } else {
        RulesSound::Beep();
    }
}

bool GameViewCells::IsSingleMoveAllowed(int dest) const
{
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    if (source.RefSelection() != 1) {
        return false;
    }
    if (IsHome(dest)) {
        return HomeTakesSelection(dest);
    }
    if (IsCell(dest)) {
        return IsEmpty(dest);
    }
    return IsEmpty(dest) || CardTest(TopCard(dest), *source.GetCard(-1));
}

void GameViewCells::GroupMove(int dest)
{
    const int source = ItsSelectStackIndex;
    const int n = Pile(source).RefSelection();
    const int freePiles = CardRules::CountEmptyPiles(ItsCardStack, Cell0, ItsLastPile, source, dest);
    // Each free cell or column outside the move holds one card in transit, so n cards need n - 1
    // free piles: 4 cards with 2 free piles beep.
    if (n - 1 > freePiles) {
        RulesSound::Beep();
        return;
    }
    const GameCardStack& target = Pile(dest);
    // An empty column takes any run, with no CardTest.
    if (target.RefCardCount() == 0) {
        ItsDestStackIndex = dest;
    } else if (CardTest(*target.GetCard(-1), *Pile(source).GetCard(-n))) {
        ItsDestStackIndex = dest;
        // The weight grows with the group: 3 cards count as 5.
        ItsMoveStackCount = 2 * n - 1;
    } else {
        RulesSound::Beep();
    }
}

void GameViewCells::SendToCell(bool fromLastCell)
{
    const int source = ItsSelectStackIndex;
    if (!IsColumn(source)) {
        return;
    }
    if (Pile(source).RefSelection() == 1) {
        // The cells fill the range from Cell0 up to the first column: 4 in FreeCell and 8 in Eight
        // Off.
        const int cellCount = ItsFirstColumn - Cell0;
        for (int k = 0; k < cellCount; ++k) {
            const int cell = fromLastCell ? ItsFirstColumn - 1 - k : Cell0 + k;
            if (Pile(cell).RefCardCount() == 0) {
                ItsDestStackIndex = cell;
                break;
            }
        }
    }
    // The beep relies on no destination being named on entry; a group selection or full cells
    // leave it negative.
    if (ItsDestStackIndex < 0) {
        RulesSound::Beep();
    }
}
