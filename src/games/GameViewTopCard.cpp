/*
 * Implements the top-card helpers for the stock-fed games. Piles are read by index, cards are
 * dealt in shuffled order, a single top card is selected, and a move is named by selecting the
 * source's top card and setting ItsDestStackIndex.
 */
#include "games/GameViewTopCard.h"

#include "games/RulesSound.h"

bool GameViewTopCard::AreEmpty(int first, int last) const
{
    for (int i = first; i <= last; ++i) {
        if (!IsEmpty(i)) {
            return false;
        }
    }
    return true;
}

void GameViewTopCard::DealCards(int first, int last, int pile, int side)
{
    for (int k = first; k <= last; ++k) {
        Pile(pile).PushCard(ItsCardSet->GetShuffledCard(k, side));
    }
}

bool GameViewTopCard::TurnTopFaceUp(int pile)
{
    // Nothing changes on an empty pile or on a card already face up.
    if (IsEmpty(pile) || TopCard(pile).RefSide() == FaceUp) {
        return false;
    }
    TopCard(pile).SetSide(FaceUp);
    return true;
}

void GameViewTopCard::SelectTop(int pile)
{
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(1);
}

void GameViewTopCard::CancelSelection()
{
    RulesSound::Click();
    Pile(ItsSelectStackIndex).SetSelection(0);
    ItsSelectStackIndex = -1;
}

void GameViewTopCard::NameMove(int source, int dest)
{
    // Clears any selection on another pile, so that only the source stays selected.
    if (ItsSelectStackIndex >= 0 && ItsSelectStackIndex != source) {
        Pile(ItsSelectStackIndex).SetSelection(0);
    }
    SelectTop(source);
    ItsDestStackIndex = dest;
}
