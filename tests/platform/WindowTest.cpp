/*
 * Checks that a window repaints only the area its canvas marked: a canvas subclass gathers every
 * region it is asked to paint, the window is shown and events are pumped until it is exposed, then
 * one marked rectangle must paint exactly and an unmarked redraw must paint nothing.
 */
#include "platform/Window.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>

namespace {

class PaintedCanvas : public platform::Canvas {
public:
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* event) override { Painted |= event->region(); }
};

} // namespace

TEST(Window, RedrawNowPaintsOnlyWhatIsMarked)
{
    auto* window = new platform::Window; // closes and deletes itself
    auto* canvas = new PaintedCanvas;
    window->setCentralWidget(canvas);
    window->SetContentSize(200, 100);
    window->Show();
    for (int i = 0; i < 100 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents();
    }
    // Flushes whatever showing the window marked, so the region is cleared before the measured
    // redraw.
    window->RedrawNow();
    canvas->Painted = QRegion();

    canvas->Invalidate(10, 20, 30, 40, false);
    window->RedrawNow();
    EXPECT_EQ(canvas->Painted, QRegion(10, 20, 30, 40));
    canvas->Painted = QRegion();
    window->RedrawNow();
    EXPECT_TRUE(canvas->Painted.isEmpty());
    window->Close();
}
