#pragma once

#include <QImage>

// The larger pictures of the playing field, the deal map, the about box and
// the menus: start-up banners, the cleared display with its shadow shape and
// the 40-pixel bands of full completion, the 550 x 333 map background and its
// five 35 x 320 page cells, the 32 x 32 icon and logo, the badge sheet (its
// 16 x 8 badge at (0, 32)) and the 16 x 16 menu icons.
class DisplayArtist {
public:
    static constexpr int BannerWidth = 400, BannerHeight = 150;
    static constexpr int ClearWidth = 260, ClearHeight = 72;
    static constexpr int MasterWidth = 300, MasterBand = 40, GameTypes = 7;
    static constexpr int MapWidth = 550, MapHeight = 333, ZoomCell = 35, ZoomHeight = 320, ZoomCells = 5;

    static QImage Banner(int which);
    static QImage ClearShape();
    static QImage Cleared(bool gold);
    static QImage FcMaster();
    static QImage MapBack();
    static QImage MapZoom();
    // The program's icon, drawn for 32 x 32 and scaled to size x size.
    static QImage AppIcon(int size = 32);
    static QImage MakerLogo();
    static QImage TargetSystem();
    // Background colours 1..7 of the colour menu.
    static QImage ColourIcon(int preset);
    // Animation speeds: 0 none, 1 slow, 2 fast.
    static QImage SpeedIcon(int speed);
};
