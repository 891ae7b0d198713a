#pragma once

#include <QImage>
#include <QPoint>

// The six 32 x 32 mouse cursors with alpha, by resource number 168..173; each
// PNG carries its hot spot as the text key "HotSpot" ("x,y").
class CursorArtist {
public:
    static constexpr int FirstNumber = 168, LastNumber = 173, Size = 32;

    static QImage Cursor(int number);
    static QPoint HotSpot(int number);
};
