#pragma once

#include "platform/Canvas.h"

#include <QString>

// A small badge of the system the program is built for, drawn from one
// 16 x 8 cell of TargetSystemPict. It lives beside the resource catalogue it
// draws from, since the utility layer cannot reach the catalogue.
class TargetSystemDisplay : public platform::Canvas {
    Q_OBJECT
public:
    static constexpr int BadgeWidth = 16;
    static constexpr int BadgeHeight = 8;
    static constexpr int SourceX = 0;
    static constexpr int SourceY = 32;

    explicit TargetSystemDisplay(QWidget* parent = nullptr);

    void Event_Paint(platform::Graphics& g) override;
    virtual QString VersionInfo() const { return QStringLiteral("2011-12-22,1"); }
};
