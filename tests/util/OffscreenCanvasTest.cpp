#include "util/OffscreenCanvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Records its hooks and draws red into its picture.
class RecordingCanvas : public OffscreenCanvas {
public:
    using OffscreenCanvas::OffscreenCanvas;
    std::string Calls;
    // Sets the fixed size; the picture takes it only when both sides are nonzero.
    void Fix(int w, int h)
    {
        ItsFixedWidth = w;
        ItsFixedHeight = h;
    }
    int Width() const { return ItsWidth; }
    int Height() const { return ItsHeight; }
    int Depth() const { return ItsDepth; }
    platform::Picture* Picture() const { return OffscreenPicture.get(); }

protected:
    void Initialize() override { Calls += "I"; }
    void OffscreenCreated() override { Calls += "C"; }
    void OffscreenDisposed() override { Calls += "D"; }
    bool RefreshPicture(bool now) override
    {
        Calls += "R";
        return OffscreenCanvas::RefreshPicture(now);
    }
    void PaintOffscreen() override
    {
        Calls += "P";
        OffscreenGraphics->SetForeColor(0xFF0000);
        OffscreenGraphics->FillRect(0, 0, ItsWidth, ItsHeight);
    }
};

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

} // namespace

TEST(OffscreenCanvas, OpenInitializesAndAnnouncesItselfOnce)
{
    RecordingCanvas canvas;
    int created = 0;
    // Created is emitted after Initialize, and a second Open emits nothing.
    QObject::connect(&canvas, &OffscreenCanvas::Created, [&] {
        EXPECT_EQ(canvas.Calls, "I") << "announced after initializing";
        ++created;
    });
    canvas.Open();
    canvas.Open();
    EXPECT_EQ(created, 1);
}

TEST(OffscreenCanvas, PictureTakesTheFixedSizeOnlyWhenBothSidesAreSet)
{
    struct Case {
        int fixedW, fixedH, depth;
        int w, h, d;
    };
    // One side of zero falls back to the control's 90 x 60. Depth 0 or 4 becomes 32, while 8 and
    // 24 are kept. Each creation runs created, paint and refresh in that order.
    const Case cases[] = {
        { 600, 400, 32, 600, 400, 32 },
        { 600, 0, 8, 90, 60, 8 },
        { 0, 0, 24, 90, 60, 24 },
        { 0, 0, 0, 90, 60, 32 },
        { 0, 0, 4, 90, 60, 32 },
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.resize(90, 60);
        canvas.Fix(c.fixedW, c.fixedH);
        canvas.CreateOffscreen(c.depth, true);
        EXPECT_EQ(canvas.Width(), c.w);
        EXPECT_EQ(canvas.Height(), c.h);
        EXPECT_EQ(canvas.Depth(), c.d) << c.depth;
        EXPECT_TRUE(canvas.RefOffscreenAvail());
        EXPECT_EQ(canvas.Calls, "CPR");
    }
}

TEST(OffscreenCanvas, RecreatingSkipsTheDisposedHookAndDisposingAlwaysRunsIt)
{
    RecordingCanvas canvas;
    canvas.resize(10, 10);
    // Disposing before any picture exists still runs D. Creating over an existing picture runs no
    // D between the two CPR runs.
    canvas.DisposeOffscreen();
    canvas.CreateOffscreen(32, true);
    canvas.CreateOffscreen(8, true);
    canvas.DisposeOffscreen();
    EXPECT_EQ(canvas.Calls, "DCPRCPRD");
    EXPECT_FALSE(canvas.RefOffscreenAvail());
    EXPECT_EQ(canvas.Width() + canvas.Height() + canvas.Depth(), 0);
    EXPECT_EQ(canvas.Picture(), nullptr);
}

TEST(OffscreenCanvas, FailedPictureLeavesTheCanvasWithoutOne)
{
    RecordingCanvas canvas;
    // At zero width no picture is made, no hook runs, and positions map to 0.
    canvas.resize(0, 10);
    canvas.CreateOffscreen(32, true);
    EXPECT_FALSE(canvas.RefOffscreenAvail());
    EXPECT_EQ(canvas.Calls, "");
    EXPECT_EQ(canvas.Width() + canvas.Height() + canvas.Depth(), 0);
    EXPECT_EQ(canvas.ScaledPosX(5), 0);
}

TEST(OffscreenCanvas, MousePositionsMapToAStretchedPictureTruncatingTowardZero)
{
    RecordingCanvas canvas;
    canvas.resize(900, 600);
    canvas.Fix(600, 400);
    canvas.CreateOffscreen(32, true);
    struct Case {
        int in;
        int x;
    };
    // x maps as x * 600 / 900, truncated toward zero: 899 gives 599.3, so 599; -2 gives -1.3, so
    // -1; -1 gives -0.7, so 0.
    for (Case c : { Case { 899, 599 }, { 900, 600 }, { -1, 0 }, { -2, -1 }, { 0, 0 }, { 450, 300 } }) {
        EXPECT_EQ(canvas.ScaledPosX(c.in), c.x) << c.in;
    }
    EXPECT_EQ(canvas.ScaledPosY(599), 399);

    // A control without height maps every y to 0 but still maps x.
    RecordingCanvas flat;
    // Fixed size 600 x 400 on a control 0 high.
    flat.resize(900, 0);
    flat.Fix(600, 400);
    flat.CreateOffscreen(32, true);
    EXPECT_EQ(flat.ScaledPosX(450), 300);
    EXPECT_EQ(flat.ScaledPosY(7), 0);

    RecordingCanvas same;
    // Without a fixed size the picture matches the control, so positions pass through unchanged,
    // even outside it.
    same.resize(50, 40);
    same.CreateOffscreen(32, true);
    for (int x : { -7, 0, 33, 49, 80 }) {
        EXPECT_EQ(same.ScaledPosX(x), x);
    }
}

TEST(OffscreenCanvas, PointsInsideAreThoseOfTheControl)
{
    RecordingCanvas canvas;
    canvas.resize(30, 20);
    // Inside means from (0, 0) up to width - 1 and height - 1.
    EXPECT_TRUE(canvas.IsPointIn(0, 0));
    EXPECT_TRUE(canvas.IsPointIn(29, 19));
    EXPECT_FALSE(canvas.IsPointIn(30, 0));
    EXPECT_FALSE(canvas.IsPointIn(0, 20));
    EXPECT_FALSE(canvas.IsPointIn(-1, 5));
}

TEST(OffscreenCanvas, PaintsWhiteWithoutAPictureAndStretchesOneThatDiffers)
{
    RecordingCanvas canvas;
    canvas.resize(40, 30);
    const QImage blank = Render(canvas);
    EXPECT_EQ(blank.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(blank.pixel(39, 29), qRgb(255, 255, 255));

    canvas.Fix(20, 15);
    canvas.CreateOffscreen(32, true);
    // 20 x 15 stretched to 40 x 30 doubles each pixel. Blue at (19, 14) covers (38 to 39, 28 to
    // 29), and screen point (20, 15) comes from picture pixel (10, 7), which is red.
    canvas.Picture()->SetPixel(19, 14, 0x0000FF);
    const QImage stretched = Render(canvas);
    EXPECT_EQ(stretched.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(stretched.pixel(39, 29), qRgb(0, 0, 255)) << "the corner pixel covers the corner";
    EXPECT_EQ(stretched.pixel(20, 15), qRgb(255, 0, 0));
}

namespace {

// The largest difference of one colour channel between two images of one size.
int MostApart(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({ most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return most;
}

// A canvas shown as a window of its own, noting the areas it paints.
class ShownCanvas : public RecordingCanvas {
public:
    ShownCanvas(int w, int h)
    {
        Fix(600, 400);
        resize(w, h);
        show();
        // Waits up to 100 event-loop rounds for the window to be exposed before the picture is
        // made, so paints and grabs reach the screen.
        for (int i = 0; i < 100 && !(windowHandle() && windowHandle()->isExposed()); ++i) {
            QCoreApplication::processEvents();
        }
        CreateOffscreen(32, true);
        Flush();
    }
    // Paints what is pending, as the event loop would.
    void Flush()
    {
        // Cleared first, so Painted holds only the area painted by this flush.
        Painted = QRegion();
        // Delivers the pending update requests now rather than waiting for the event loop, which
        // paints them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    // What the screen shows of the control.
    QImage Screen() { return screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32); }
    void Refresh() { RefreshPicture(false); }

    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Painted |= event->region();
        RecordingCanvas::paintEvent(event);
    }
};

} // namespace

TEST(OffscreenCanvas, RefreshShowsAgainOnlyWhatWasDrawnAndNothingWhenNothingWas)
{
    struct Case {
        int w, h;
        QRect shown; // for a change of (100, 50, 20, 10) of the picture
    };
    const Case cases[] = {
        { 600, 400, QRect(100, 50, 20, 10) },
        { 1200, 800, QRect(200, 100, 40, 20) }, // pixels doubled exactly
        { 750, 500, QRect(123, 61, 29, 16) }, // smoothed: a pixel more of the picture all round
    };
    for (const Case& c : cases) {
        ShownCanvas canvas(c.w, c.h);
        canvas.Picture()->GetGraphics()->SetForeColor(0x0000FF);
        canvas.Picture()->GetGraphics()->FillRect(100, 50, 20, 10);
        canvas.Refresh();
        canvas.Flush();
        EXPECT_EQ(canvas.Painted, QRegion(c.shown)) << c.w;

        // Smoothing may round a pixel at the edge of a partial paint one step
        // apart from a whole paint; nothing else may differ.
        const int tolerance = c.w % 600 == 0 ? 0 : 1;
        QImage whole(c.w, c.h, QImage::Format_RGB32);
        canvas.render(&whole);
        EXPECT_LE(MostApart(canvas.Screen(), whole), tolerance)
            << c.w << ": the screen shows the picture as a whole paint would";

        // A second refresh with nothing drawn since the last must paint nothing.
        canvas.Refresh();
        canvas.Flush();
        EXPECT_TRUE(canvas.Painted.isEmpty()) << c.w << ": nothing drawn, nothing shown again";
    }
}
