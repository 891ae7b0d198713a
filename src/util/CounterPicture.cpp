/*
 * Keeps a signed value, optionally clamped to a range, and redraws it into the target after each
 * change made through the setters. Arithmetic wraps rather than overflowing, the clamp then
 * applies, and DrawPicture paints the digit cells. Nothing is drawn until SetVisible(true).
 */
#include "util/CounterPicture.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <cmath>
#include <cstdint>

namespace {

// Steps wrap around as 32-bit integers do, rather than overflow; a step down
// is a step up by the two's complement, which has no overflow either.
int WrappingAdd(int a, std::uint32_t b)
{
    // For example, the largest int plus 1 gives the smallest.
    return static_cast<int>(static_cast<std::uint32_t>(a) + b);
}

} // namespace

CounterPicture::CounterPicture(
    platform::Picture* target, platform::Picture* digitStrip, int x, int y, const QString& justify)
    : ItsDigitPict(digitStrip)
    , ItsJustify(justify)
    , ItsPicture(target)
    , ItsPositionX(x)
    , ItsPositionY(y)
    , ItsDigitWidth(digitStrip ? digitStrip->Width() : 0)
    , ItsDigitHeight(digitStrip ? digitStrip->Height() / CellCount : 0)
{
}

void CounterPicture::SetValue(int value, bool force)
{
    if (value != ItsValue) {
        ItsValue = value;
        CheckRange();
        DrawPicture();
    } else if (force) {
        DrawPicture();
    }
}

void CounterPicture::Increase1()
{
    Increase(1);
}

void CounterPicture::Decrease1()
{
    Decrease(1);
}

void CounterPicture::Increase(int n)
{
    ItsValue = WrappingAdd(ItsValue, static_cast<std::uint32_t>(n));
    CheckRange();
    DrawPicture();
}

void CounterPicture::Decrease(int n)
{
    ItsValue = WrappingAdd(ItsValue, 0u - static_cast<std::uint32_t>(n));
    CheckRange();
    DrawPicture();
}

bool CounterPicture::TestHigh(int v)
{
    if (v <= ItsValue) {
        return false;
    }
    // The clamp may still lower the stored value; true is returned regardless.
    ItsValue = v;
    CheckRange();
    DrawPicture();
    return true;
}

bool CounterPicture::TestLow(int v)
{
    if (v >= ItsValue) {
        return false;
    }
    ItsValue = v;
    CheckRange();
    DrawPicture();
    return true;
}

void CounterPicture::CheckRange()
{
    if (!HasRange) {
        return;
    }
    if (ItsValue < RangeMin) {
        ItsValue = RangeMin;
    }
    if (ItsValue > RangeMax) {
        ItsValue = RangeMax;
    }
}

void CounterPicture::SetRange(int min, int max)
{
    RangeMin = min;
    RangeMax = max;
    HasRange = true;
    CheckRange();
}

void CounterPicture::SetVisible(bool flag)
{
    IsVisible = flag;
    DrawPicture();
}

void CounterPicture::DrawPicture()
{
    if (!IsVisible || !ItsPicture || !ItsDigitPict || ItsDigitHeight <= 0) {
        return;
    }
    // The magnitude in 64 bits, so that the 32-bit minimum has one too.
    std::int64_t magnitude = std::abs(static_cast<std::int64_t>(ItsValue));
    // Eleven cells suffice: at most ten digits for a 32-bit magnitude plus the minus sign.
    int cells[CellCount];
    int n = 0;
    do {
        cells[n++] = static_cast<int>(magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // Cells are collected lowest digit first, so the minus goes last and the loop below draws them
    // in reverse.
    if (ItsValue < 0) {
        cells[n++] = MinusCell;
    }
    const int w = ItsDigitWidth;
    const int h = ItsDigitHeight;
    int x0 = ItsPositionX;
    // For -42 with 10-pixel cells anchored at 100, the cells are 2, 4 and minus, and n is 3. Right
    // justification gives x0 70 (minus at 70, 4 at 80, 2 at 90); centring gives floor(100 - 15) =
    // 85.
    if (ItsJustify == QLatin1String("R")) {
        x0 = ItsPositionX - w * n;
    } else if (ItsJustify == QLatin1String("C")) {
        x0 = static_cast<int>(std::floor(ItsPositionX - (double(w) * n) / 2));
    }
    platform::Graphics* g = ItsPicture->GetGraphics();
    for (int i = 0; i < n; ++i) {
        const int cell = cells[n - 1 - i];
        // Cell k is the slice of the strip starting k cell-heights down.
        g->DrawPicture(*ItsDigitPict, x0 + i * w, ItsPositionY, w, h, 0, cell * h, w, h);
    }
}
