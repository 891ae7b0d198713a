#pragma once

#include <QString>

// The titles and the fixed texts of the help window's seven tabs, in tab
// order from 0: the rules, how to play, the commentary, the version history,
// the terms of use, the tools and the authorship. Each line of a text ends
// with a carriage return, the last one included.
class HelpTexts {
public:
    static constexpr int TabCount = 7;

    // Empty for a tab outside 0..6.
    static QString Title(int tab);
    static QString Text(int tab);
};
