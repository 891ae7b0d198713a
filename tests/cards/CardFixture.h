#pragma once

#include <QRgb>

// Small fixture pictures in place of the program's artwork: every cell of a
// card sheet and of a mark sheet has a colour of its own, so a test can tell
// from one pixel which cell was drawn.
namespace cardfixture {

// Points the resource folder at the fixture pictures (once per test run).
void UseFixtureResources();

QRgb FaceColor(int design, int mark, int number);
// The back is drawn from a 46 pixel wide area: its left half in one colour,
// its right half in another, so that the stretch to 48 shows.
QRgb BackLeftColor(int design);
QRgb BackRightColor(int design);
QRgb OutlineColor(bool light);
QRgb MarkColor(int design, bool light, int markIndex);

} // namespace cardfixture
