#pragma once

#include <QImage>
#include <QString>

// The control strip's pictures: the 1200 x 30 background (its message window
// at x 400..799 lines up with the message area at every window width), the
// two 77 x 18 button groups with their overlays and shared hit masks, the
// digit strip of eleven 7 x 11 cells and the 11-pixel-high messages.
class StripArtist {
public:
    static constexpr int PanelWidth = 1200, PanelHeight = 30;
    static constexpr int GroupWidth = 77, GroupHeight = 18, ButtonPitch = 19;
    static constexpr int DigitWidth = 7, DigitHeight = 11;
    static constexpr int MessageHeight = 11, GameTypeWidth = 90, GameTypes = 7;
    // Clear pixels at least between a game name's ink and its cell's right edge.
    static constexpr int GameTypeGap = 5;

    enum class Face { Base, Normal, Pushed };
    enum class Group { Game, Ctrl };

    static QImage Panel();
    // Base: all four buttons as disabled; Normal and Pushed: button index
    // (0..3) alone, the rest white.
    static QImage Buttons(Group group, Face face, int index);
    static QImage Mask(int index);
    static QImage Digits();
    static QImage GameTypeNames();
    // One name in its GameTypeWidth x MessageHeight cell.
    static QImage GameTypeName(const QString& text);
    static QImage Message(const QString& text, int width, Qt::Alignment align = Qt::AlignCenter);

private:
    static constexpr int MinStretch = 50;
    // The rightmost column that is not the display's ground; -1 for none.
    static int InkRight(const QImage& picture);
};
