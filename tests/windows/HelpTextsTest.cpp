/*
 * Checks the help texts against the rest of the program. Every tab's text must use carriage
 * returns only and draw with glyphs of the default font. The rules must list the games under the
 * menu's own names, the Calculation homes must follow their sequences, and each quoted command in
 * how-to-play must be a real menu caption. Several tabs keep a fixed layout, and the history's
 * newest entry carries the version the build defines. LinesOf splits a tab into lines,
 * MenuCaptions walks the whole menu bar, GameNames reads the seven game type captions, and
 * HeadingLines finds each 【name】 heading by exact match.
 */
#include "windows/HelpTexts.h"

#include "app/Menu.h"
#include "platform/Graphics.h"
#include "windows/AboutWindow.h"

#include <QLabel>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#ifndef CORVINEL_PROJECT_VERSION
#error "CORVINEL_PROJECT_VERSION must name the project's version"
#endif

namespace {

// Tab indexes as HelpTexts numbers them; tab 4 has no layout test here.
constexpr int Rules = 0, HowToPlay = 1, Commentary = 2, History = 3, Tools = 5, Authorship = 6;
const QChar Indent(0x3000); // the full-width space that opens a paragraph

QStringList LinesOf(int tab)
{
    // Splitting on carriage returns leaves an empty last item: "a\rb\r" gives a, b and an empty
    // string, and the last is dropped below.
    QStringList lines = HelpTexts::Text(tab).split(QLatin1Char('\r'));
    lines.removeLast(); // after the carriage return that ends the last line
    return lines;
}

// Every caption of the menu bar, titles and submenus included.
std::set<QString> MenuCaptions()
{
    Menu bar;
    std::set<QString> captions;
    // A std::function rather than a bare lambda, so that the lambda can call itself for each
    // child.
    std::function<void(const platform::MenuItem&)> collect = [&](const platform::MenuItem& item) {
        captions.insert(item.Caption());
        for (const auto& child : item.Children()) {
            collect(*child);
        }
    };
    // The bar itself is passed in, so its own caption is collected too.
    collect(bar);
    return captions;
}

QStringList GameNames()
{
    Menu bar;
    QStringList names;
    for (int type = 0; type < 7; ++type) {
        // Takes the GameMenuType item's caption for types 0 to 6, so the names come out in game
        // type order.
        names << bar.Find(QStringLiteral("GameMenuType"), type)->Caption();
    }
    return names;
}

// The line index of each heading, in the order of the names; -1 when missing.
std::vector<qsizetype> HeadingLines(const QStringList& lines, const QStringList& names, const QString& tail)
{
    std::vector<qsizetype> at;
    for (const QString& name : names) {
        // Matches whole lines exactly, so a heading with any extra text counts as missing (-1).
        at.push_back(lines.indexOf(QStringLiteral("【") + name + QStringLiteral("】") + tail));
    }
    return at;
}

TEST(HelpTexts, EveryLineEndsWithACarriageReturnAndEveryCharacterHasAGlyph)
{
    // The default family at 12 pixels must be a CJK font, since the checks below need a glyph for
    // every character.
    QFont font(platform::Graphics::DefaultFontFamily());
    font.setPixelSize(12);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_TRUE(raw.familyName().contains(QStringLiteral("CJK"))) << raw.familyName().toStdString();

    QStringList shown;
    for (int tab = 0; tab < HelpTexts::TabCount; ++tab) {
        const QString text = HelpTexts::Text(tab);
        EXPECT_TRUE(text.endsWith(QLatin1Char('\r'))) << tab;
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << tab;
        EXPECT_GT(LinesOf(tab).size(), 1) << tab;
        shown << HelpTexts::Title(tab) << text.split(QLatin1Char('\r'));
    }
    AboutWindow box;
    // The about box's labels and title are checked for glyphs too.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        shown << label->text();
    }
    shown << box.windowTitle();
    for (const QString& line : shown) {
        // toUcs4 joins surrogate pairs, so characters outside the BMP are checked as single code
        // points.
        for (const uint code : line.toUcs4()) {
            EXPECT_TRUE(raw.supportsCharacter(code))
                << "U+" << QString::number(code, 16).toUpper().toStdString() << " in " << line.toStdString();
        }
    }
    // Out-of-range tabs give empty text and empty titles.
    EXPECT_TRUE(HelpTexts::Text(7).isEmpty());
    EXPECT_TRUE(HelpTexts::Title(-1).isEmpty());
}

TEST(HelpTexts, RulesListTheGamesThenGiveEachItsSectionInGameTypeOrder)
{
    const QStringList lines = LinesOf(Rules);
    const QStringList names = GameNames();
    const QStringList english { "FreeCell", "Calculation", "Klondike", "Golf", "Eight Off", "Yukon",
        "Pyramid" };
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(lines[1 + type], Indent + names[type] + "（" + english[type] + "）");
    }
    const auto sections = HeadingLines(lines, names, QStringLiteral("のルール"));
    for (size_t type = 0; type < sections.size(); ++type) {
        EXPECT_GT(sections[type], type == 0 ? 8 : sections[type - 1]) << names[int(type)].toStdString();
        if (sections[type] >= 0) {
            EXPECT_TRUE(lines[sections[type] - 1].isEmpty()) << "a blank line before each section";
        }
    }
}

TEST(HelpTexts, CalculationHomesFollowTheirSequences)
{
    // Home v starts at number v and steps by v + 1, counting round past the King.
    const QStringList ranks { "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K" };
    const QStringList lines = LinesOf(Rules);
    for (int v = 0; v < 4; ++v) {
        const QString head = Indent + QStringLiteral("ホーム%1：").arg(v + 1);
        const auto at
            = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(head); });
        ASSERT_NE(at, lines.end()) << v;
        // The ranks follow the heading, separated by single spaces.
        const QStringList shown = at->mid(head.size()).split(QLatin1Char(' '));
        QStringList expected;
        for (int k = 0; k < 13; ++k) {
            // The rank index for step k is (v + k(v + 1)) mod 13. For home 2 (v = 1) that gives 2,
            // 4, 6 and so on, and the seventh, 13 mod 13 = 0, is A.
            expected << ranks[(v + k * (v + 1)) % 13];
        }
        EXPECT_EQ(shown, expected) << v;
    }
}

TEST(HelpTexts, HowToPlayHasAGameSectionEachAndNamesCommandsByTheirMenuTexts)
{
    const QStringList lines = LinesOf(HowToPlay);
    const QStringList names = GameNames();
    const auto sections = HeadingLines(lines, names, QStringLiteral("固有の操作"));
    for (size_t type = 0; type < sections.size(); ++type) {
        EXPECT_GT(sections[type], type == 0 ? 0 : sections[type - 1]) << names[int(type)].toStdString();
    }
    const std::set<QString> captions = MenuCaptions();
    // The text inside each 「」 quote must be exactly a menu caption.
    const QRegularExpression quoted(QStringLiteral("「([^」]*)」"));
    int named = 0;
    for (const auto& match : quoted.globalMatch(HelpTexts::Text(HowToPlay))) {
        EXPECT_TRUE(captions.count(match.captured(1))) << match.captured(1).toStdString();
        ++named;
    }
    EXPECT_GE(named, 8 + 8) << "the eight buttons and the commands";
}

TEST(HelpTexts, HistoryToolsAndSignatureKeepTheirLayout)
{
    const QStringList history = LinesOf(History);
    // The first line holds the date, a full-width space and the version; section takes the field
    // after the first full-width space.
    EXPECT_EQ(history[0].section(QChar(0x3000), 1), QStringLiteral(CORVINEL_PROJECT_VERSION))
        << "the newest entry is the version the about box shows";
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}　")).match(history[0]).hasMatch());
    for (qsizetype i = 1; i < history.size(); ++i) {
        // Every later line is indented by exactly five full-width spaces.
        EXPECT_TRUE(history[i].startsWith(QString(5, Indent)) && history[i][5] != Indent) << i;
    }

    const QStringList tools = LinesOf(Tools);
    EXPECT_TRUE(tools[1].isEmpty());
    EXPECT_TRUE(tools[tools.size() - 2].isEmpty());
    for (qsizetype i = 2; i < tools.size(); ++i) {
        EXPECT_EQ(tools[i].isEmpty() || tools[i].contains(QStringLiteral(" / ")), true) << i;
    }

    const QString signature = LinesOf(Commentary).last();
    // The commentary's last line is the signature, pushed right by ten full-width spaces.
    EXPECT_TRUE(signature.startsWith(QString(10, Indent)));
    EXPECT_TRUE(signature.endsWith(QStringLiteral("Corvinel の開発者")));

    const QStringList authorship = LinesOf(Authorship);
    EXPECT_TRUE(authorship[3].isEmpty() && authorship[4].isEmpty())
        << "two blank lines before the suggestions";
}

} // namespace
