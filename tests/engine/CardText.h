#pragma once

#include "cards/GameCard.h"
#include "cards/GameCardGroup.h"
#include "engine/GameStateString.h"

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Cards as tests write them: the number ("A23456789TJQK") then the mark digit,
// "~" in front for a card face down: "A0" is the face-up ace of mark 0, "~K3"
// the face-down king of mark 3.
namespace CardText {

inline constexpr std::string_view Numbers = "A23456789TJQK";

inline std::optional<GameStateString::CardCode> Parse(std::string_view text)
{
    int side = 1;
    if (!text.empty() && text.front() == '~') {
        side = 0;
        text.remove_prefix(1);
    }
    if (text.size() != 2 || text[1] < '0' || text[1] > '3'
        || Numbers.find(text[0]) == std::string_view::npos) {
        return std::nullopt;
    }
    return GameStateString::CardCode { text[1] - '0', static_cast<int>(Numbers.find(text[0])), side };
}

inline std::string Name(int mark, int number, int side)
{
    std::string text = side >= 1 ? "" : "~";
    text += Numbers[static_cast<size_t>(number)];
    text += static_cast<char>('0' + mark);
    return text;
}

// Adds a card's name to a text of cards, after a blank unless it is the
// first. Built piece by piece: GCC 12 warns falsely (-Wrestrict) about
// `" " + name` once it is inlined.
inline void AddCard(std::string& text, const std::string& name)
{
    if (!text.empty()) {
        text += ' ';
    }
    text += name;
}

// A pile's cards from the bottom, separated by blanks; "" for an empty pile.
inline std::string Pile(const GameCardGroup& pile)
{
    std::string text;
    for (int i = 1; i <= pile.RefCardCount(); ++i) {
        const GameCard* card = pile.GetCard(i);
        AddCard(text, Name(card->RefMark(), card->RefNumber(), card->RefSide()));
    }
    return text;
}

// A game-state string from the piles written out card by card, bottom first.
// Every card not written goes, in sorted order and face up, onto restPile
// (after its written cards); with restPile -1 every card must be written.
// A card that does not parse is left out, which the state's check then refuses.
inline std::string State(const std::vector<std::string>& piles, int restPile = -1, int optionValue = 0)
{
    GameStateString::Position position;
    position.optionValue = optionValue;
    position.piles.resize(piles.size());
    std::array<bool, GameStateString::DeckSize> written {};
    for (size_t i = 0; i < piles.size(); ++i) {
        std::istringstream in(piles[i]);
        std::string token;
        while (in >> token) {
            if (const auto card = Parse(token)) {
                position.piles[i].push_back(*card);
                written[static_cast<size_t>(card->mark * GameStateString::NumberCount + card->number)] = true;
            }
        }
    }
    if (restPile >= 0 && restPile < static_cast<int>(piles.size())) {
        for (int k = 0; k < GameStateString::DeckSize; ++k) {
            if (!written[static_cast<size_t>(k)]) {
                position.piles[static_cast<size_t>(restPile)].push_back(
                    { k / GameStateString::NumberCount, k % GameStateString::NumberCount, 1 });
            }
        }
    }
    return GameStateString::Encode(position);
}

} // namespace CardText
