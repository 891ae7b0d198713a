/*
 * Keeps the control's content in a picture it owns and paints that picture onto the control,
 * stretched when the sizes differ. CreateOffscreen builds the picture at the fixed size or at the
 * control's own size. It then lets the subclass draw through OffscreenCreated and PaintOffscreen,
 * and marks the drawn area for repainting; DisposeOffscreen drops the picture again. Without a
 * picture the control paints white. ScaledPosX and ScaledPosY map control positions into picture
 * positions.
 */
#include "util/OffscreenCanvas.h"

OffscreenCanvas::OffscreenCanvas(QWidget* parent)
    : platform::Canvas(parent)
{
}

OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::Event_Open()
{
    Initialize();
    emit Created();
}

void OffscreenCanvas::Event_Paint(platform::Graphics& g)
{
    PaintCanvas(g);
}

void OffscreenCanvas::CreateOffscreen(int depth, bool oldRenderer)
{
    // Any other depth, such as 0 or 15, becomes 32.
    ItsDepth = (depth == 1 || depth == 8 || depth == 16 || depth == 24) ? depth : 32;
    // The fixed size is used only when both of its sides are positive; otherwise the picture
    // follows the control's current size.
    if (ItsFixedWidth > 0 && ItsFixedHeight > 0) {
        ItsWidth = ItsFixedWidth;
        ItsHeight = ItsFixedHeight;
    } else {
        ItsWidth = width();
        ItsHeight = height();
    }
    auto picture = std::make_unique<platform::Picture>(ItsWidth, ItsHeight, ItsDepth);
    // A picture that cannot be made leaves the canvas without one and with all sizes zero, so
    // painting falls back to white.
    if (picture->IsNull()) {
        OffscreenPicture.reset();
        OffscreenGraphics = nullptr;
        IsOffscreenAveil = false;
        ItsWidth = ItsHeight = ItsDepth = 0;
        return;
    }
    OffscreenPicture = std::move(picture);
    OffscreenGraphics = OffscreenPicture->GetGraphics();
    OffscreenGraphics->SetOldRenderer(oldRenderer);
    IsOffscreenAveil = true;
    OffscreenCreated();
    PaintOffscreen();
    RefreshPicture(false);
}

void OffscreenCanvas::DisposeOffscreen()
{
    ItsDepth = ItsWidth = ItsHeight = 0;
    OffscreenGraphics = nullptr;
    OffscreenPicture.reset();
    IsOffscreenAveil = false;
    OffscreenDisposed();
}

bool OffscreenCanvas::RefreshPicture(bool now)
{
    // With no picture the whole control is marked, and the result is true.
    if (!IsOffscreenAveil) {
        Invalidate(now);
        return true;
    }
    // Only what was drawn since the last refresh is shown again; an unchanged
    // picture leaves the screen alone.
    const QRect changed = OffscreenPicture->TakeChangedArea();
    // The changed area is mapped from picture coordinates to control coordinates before it is
    // marked.
    const QRect area = platform::Graphics::StretchedArea(changed, ItsWidth, ItsHeight, width(), height());
    if (area.isEmpty()) {
        return false;
    }
    Invalidate(area.x(), area.y(), area.width(), area.height(), now);
    return true;
}

int OffscreenCanvas::GetMouseLocalX() const
{
    return MouseX();
}

int OffscreenCanvas::GetMouseLocalY() const
{
    return MouseY();
}

int OffscreenCanvas::ScaledPosX(int x) const
{
    // A control of zero width maps every position to 0 instead of dividing by zero; with a picture
    // 400 wide and a control 200 wide, x 150 gives 300.
    const int w = width();
    // The product is taken in 64 bits so that no far-off position can
    // overflow it; the quotient is truncated toward zero.
    return w == 0 ? 0 : static_cast<int>(static_cast<long long>(x) * ItsWidth / w);
}

int OffscreenCanvas::ScaledPosY(int y) const
{
    const int h = height();
    return h == 0 ? 0 : static_cast<int>(static_cast<long long>(y) * ItsHeight / h);
}

bool OffscreenCanvas::IsPointIn(int x, int y) const
{
    return x >= 0 && x < width() && y >= 0 && y < height();
}

void OffscreenCanvas::PaintCanvas(platform::Graphics& g)
{
    const int w = width();
    const int h = height();
    if (!IsOffscreenAveil) {
        g.SetForeColor(0xFFFFFF);
        g.FillRect(0, 0, w, h);
        return;
    }
    // Equal sizes copy the picture unscaled; otherwise the whole picture is stretched over the
    // whole control.
    if (ItsWidth == w && ItsHeight == h) {
        g.DrawPicture(*OffscreenPicture, 0, 0);
    } else {
        g.DrawPicture(*OffscreenPicture, 0, 0, w, h, 0, 0, ItsWidth, ItsHeight);
    }
}
