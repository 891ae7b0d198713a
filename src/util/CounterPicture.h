#pragma once

#include <QString>

namespace platform {
class Picture;
}

// A signed number drawn digit by digit from a strip of eleven cells (0 to 9,
// then the minus sign) into a target picture, justified left ("L"), centred
// ("C") or right ("R") of an anchor. It never clears: the owner redraws the
// background before asking for the number again.
class CounterPicture {
public:
    static constexpr int CellCount = 11;
    static constexpr int MinusCell = 10;

    // Neither picture is owned; both must outlive the counter.
    CounterPicture(
        platform::Picture* target, platform::Picture* digitStrip, int x, int y, const QString& justify);
    virtual ~CounterPicture() = default;

    virtual void SetValue(int value, bool force);
    virtual int GetValue() const { return ItsValue; }
    virtual void Increase1();
    virtual void Decrease1();
    virtual void DrawPicture();
    virtual QString VersionInfo() const { return QStringLiteral("2011-11-22,1"); }
    virtual void Decrease(int n);
    virtual void Increase(int n);
    virtual void SetRange(int min, int max);
    virtual bool TestHigh(int v);
    virtual bool TestLow(int v);
    virtual void SetVisible(bool flag);
    virtual bool RefVisible() const { return IsVisible; }

protected:
    virtual void CheckRange();

    platform::Picture* ItsDigitPict = nullptr;
    int ItsValue = 0;
    QString ItsJustify;
    bool HasRange = false;
    int RangeMin = 0;
    int RangeMax = 0;
    platform::Picture* ItsPicture = nullptr;
    int ItsPositionX = 0;
    int ItsPositionY = 0;
    bool IsVisible = false;
    int ItsDigitWidth = 0;
    int ItsDigitHeight = 0;
};
