#include "platform/MenuStyle.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The darkest grey level in the rows of one item.
int DarkestIn(const QImage& image, const QRect& rows)
{
    int darkest = 255;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    return darkest;
}

// A list of three exclusive items, as the program's menus hold them: the
// first chosen (and so disabled), the second disabled, the third enabled.
struct ThreeItemList {
    explicit ThreeItemList(const QIcon& picture, const QString& text)
    {
        platform::MenuStyle::Install();
        for (QAction*& item : items) {
            item = menu.addAction(picture, text);
            item->setCheckable(true);
            group.addAction(item);
        }
        items[0]->setChecked(true);
        items[0]->setEnabled(false);
        items[1]->setEnabled(false);
        menu.adjustSize();
        shot = menu.grab().toImage();
    }
    QRect Rows(int index) const { return menu.actionGeometry(items[index]); }

    QMenu menu;
    QActionGroup group { &menu };
    QAction* items[3] {};
    QImage shot;
};

// A disabled item stays greyed, but the checked one of a list (disabled so
// that the value in force cannot be chosen again) is drawn as dark as an
// enabled one.
TEST(MenuStyleTest, CheckedDisabledItemIsDrawnAsDarkAsAnEnabledOne)
{
    const ThreeItemList list(QIcon(), QStringLiteral("項目項目"));
    const int checked = DarkestIn(list.shot, list.Rows(0));
    const int disabled = DarkestIn(list.shot, list.Rows(1));
    const int enabled = DarkestIn(list.shot, list.Rows(2));
    EXPECT_LT(checked, disabled - 60) << checked << " against " << disabled;
    EXPECT_LE(checked, enabled + 10);
}

// How many pixels of one item have exactly the colour.
int CountIn(const QImage& image, const QRect& rows, QRgb colour)
{
    int count = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return count;
}

// The pictures of a list (card designs, animation speeds): the chosen one,
// checked and disabled, keeps its colours, as the others show theirs; only
// a plain disabled item is greyed.
TEST(MenuStyleTest, CheckedDisabledItemShowsItsPictureInFullColour)
{
    constexpr QRgb Red = 0xC81E1E;
    QPixmap picture(16, 16);
    picture.fill(QColor::fromRgb(Red));
    const ThreeItemList list(QIcon(picture), QStringLiteral("項目"));
    const int checked = CountIn(list.shot, list.Rows(0), Red);
    const int disabled = CountIn(list.shot, list.Rows(1), Red);
    const int enabled = CountIn(list.shot, list.Rows(2), Red);
    EXPECT_EQ(disabled, 0) << "a plain disabled item is greyed";
    EXPECT_GT(enabled, 0);
    EXPECT_EQ(checked, enabled) << "the chosen picture in its own red";
}

// Where the pixels of exactly the colour lie in one item.
QRect AreaOf(const QImage& image, const QRect& rows, QRgb colour)
{
    QRect area;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == colour) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// A list of pictures (card designs, animation speeds) marks its choice as
// desktop menus do: the mark in a column of its own before the picture, which
// stays whole and where the pictures of the other items stand.
TEST(MenuStyleTest, TheMarkStandsInItsOwnColumnBeforeTheWholePicture)
{
    constexpr QRgb Red = 0xC81E1E;
    constexpr int Side = 16;
    constexpr int Dark = 80;
    QPixmap picture(Side, Side);
    picture.fill(QColor::fromRgb(Red));
    const ThreeItemList list(QIcon(picture), QStringLiteral("項目"));
    for (int index : { 0, 2 }) {
        SCOPED_TRACE(index == 0 ? "the chosen item" : "an item not chosen");
        const QRect rows = list.Rows(index);
        const QRect shown = AreaOf(list.shot, rows, Red);
        EXPECT_EQ(shown.size(), QSize(Side, Side)) << "the picture whole";
        EXPECT_EQ(CountIn(list.shot, rows, Red), Side * Side);
        EXPECT_EQ(shown.left(), AreaOf(list.shot, list.Rows(2), Red).left()) << "the pictures in one column";
        const QRect before(rows.left(), rows.top(), shown.left() - rows.left(), rows.height());
        const int darkest = DarkestIn(list.shot, before);
        if (index == 0) {
            EXPECT_LT(darkest, Dark) << "the mark before the picture";
        } else {
            EXPECT_GT(darkest, Dark) << "no mark";
        }
    }
}

} // namespace
