#include "app/TargetSystemDisplay.h"

#include "app/ResourceCatalogue.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

TargetSystemDisplay::TargetSystemDisplay(QWidget* parent)
    : platform::Canvas(parent)
{
    // The badge does not cover its whole area when its picture is missing,
    // so the platform erases first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    resize(BadgeWidth, BadgeHeight);
}

void TargetSystemDisplay::Event_Paint(platform::Graphics& g)
{
    if (platform::Picture* badge = TargetSystemPict()) {
        g.DrawPicture(*badge, 0, 0, BadgeWidth, BadgeHeight, SourceX, SourceY, BadgeWidth, BadgeHeight);
    }
}
