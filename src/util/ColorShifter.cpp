#include "util/ColorShifter.h"

namespace {
constexpr QRgb ColourBits = 0xFFFFFF;

int Blend(int start, int target, int weight)
{
    // weight runs 0..255 toward the target; truncation keeps each channel
    // moving monotonically and lands on the target at 255.
    return start + (target - start) * weight / 255;
}
} // namespace

ColorShifter::ColorShifter(QRgb colour)
{
    ItsCurrentColor = colour & ColourBits;
    SetTargetColor(colour, 0);
}

void ColorShifter::SetTargetColor(QRgb colour, int steps)
{
    ItsTargetColor = colour & ColourBits;
    ItsStartColor = ItsCurrentColor;
    ItsShiftCount = steps;
    ItsShiftIndex = steps;
    if (steps < 1) {
        ItsCurrentColor = ItsTargetColor;
    }
}

bool ColorShifter::ShiftColor()
{
    if (ItsShiftIndex < 1) {
        return false;
    }
    ItsShiftIndex -= 1;
    // The grey level of the remaining share, as a whole number 0..255.
    const int grey = static_cast<int>(qint64(ItsShiftIndex) * 255 / ItsShiftCount);
    const int weight = 255 - grey;
    ItsCurrentColor = QRgb(Blend(qRed(ItsStartColor), qRed(ItsTargetColor), weight)) << 16
        | QRgb(Blend(qGreen(ItsStartColor), qGreen(ItsTargetColor), weight)) << 8
        | QRgb(Blend(qBlue(ItsStartColor), qBlue(ItsTargetColor), weight));
    return true;
}
