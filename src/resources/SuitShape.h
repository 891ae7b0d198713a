#pragma once

#include <QPainterPath>
#include <QRectF>

// The four marks as outlines. Mark 0 spade, 1 heart, 2 club, 3 diamond, so
// that marks 0 and 2 share a colour and 1 and 3 the other.
class SuitShape {
public:
    static constexpr int Spade = 0, Heart = 1, Club = 2, Diamond = 3;

    static QPainterPath Path(int mark, const QRectF& box);
    static bool IsRed(int mark) { return mark % 2 == 1; }
};
