#pragma once

#include <QRgb>
#include <QString>

// Fades a colour (0xRRGGBB) to another one in equal steps, one per call.
// Each step blends the start and target colours afresh; the last step gives
// the target exactly.
class ColorShifter {
public:
    explicit ColorShifter(QRgb colour);

    static QString VersionInfo() { return QStringLiteral("2012-03-08,1"); }
    // Fades from the current colour; steps below 1 take the colour at once.
    void SetTargetColor(QRgb colour, int steps);
    bool ShiftColor();
    bool IsColorMatch() const { return ItsShiftIndex == 0; }
    QRgb GetColor() const { return ItsCurrentColor; }

protected:
    QRgb ItsTargetColor = 0;
    QRgb ItsCurrentColor = 0;
    int ItsShiftCount = 0;
    int ItsShiftIndex = 0;
    QRgb ItsStartColor = 0;
};
