/*
 * Composes a strip of buttons into its own picture and tracks a press through MouseDown, MouseMove
 * and MouseUp. Each AddButton appends a slot to the parallel vectors. A new button starts
 * disabled, so it neither shows nor hits until ButtonEnable. Every state change calls MakePicture,
 * which redraws the whole picture and raises the update flag that GetPicture and PaintButton lower
 * again.
 */
#include "util/ButtonPicture.h"

#include "platform/Graphics.h"
#include "platform/MouseButton.h"

ButtonPicture::ButtonPicture(
    platform::Picture* basePicture, int offsetX, int offsetY, int depth, bool oldRenderer)
    : ItsBasePicture(basePicture)
    , ItsWidth(basePicture ? basePicture->Width() : 0)
    , ItsHeight(basePicture ? basePicture->Height() : 0)
    , ItsDepth(depth == 8 || depth == 16 ? depth : 32)
    , OffsetX(offsetX)
    , OffsetY(offsetY)
{
    ItsPicture = std::make_unique<platform::Picture>(ItsWidth, ItsHeight, ItsDepth);
    ItsGraphics = ItsPicture->GetGraphics();
    ItsGraphics->SetOldRenderer(oldRenderer);
    // Draws the base at once so the picture is valid before any button is added.
    MakePicture(-1);
    CurrentMouse = platform::MouseButtonDown();
}

ButtonPicture::~ButtonPicture() = default;

platform::Picture* ButtonPicture::GetPicture()
{
    IsPictureUpdated = false;
    return ItsPicture.get();
}

void ButtonPicture::AddButton(platform::Picture* normal, platform::Picture* pushed, platform::Picture* mask)
{
    // The hit mask is a 1-bit copy: dark pixels of the given mask hit.
    std::unique_ptr<platform::Picture> hitMask;
    if (mask && !mask->IsNull()) {
        hitMask = std::make_unique<platform::Picture>(mask->Width(), mask->Height(), 1);
        platform::Graphics* g = hitMask->GetGraphics();
        g->SetOldRenderer(true);
        g->DrawPicture(*mask, 0, 0);
    }
    ItsNormalPicture.push_back(normal);
    ItsPushedPicture.push_back(pushed);
    ItsMask.push_back(std::move(hitMask));
    ButtonEnabled.push_back(false);
    ++NumberOfButtons;
}

int ButtonPicture::MouseTest(int x, int y) const
{
    const int lx = x - OffsetX;
    const int ly = y - OffsetY;
    // Coordinates arrive in the owner's space: with offset (10, 20), the point (15, 25) is tested
    // at (5, 5) in the strip.
    if (lx < 0 || lx >= ItsWidth || ly < 0 || ly >= ItsHeight) {
        return -1;
    }
    // Where masks overlap, the lowest-numbered enabled button whose mask hits wins.
    for (int i = 0; i < NumberOfButtons; ++i) {
        const platform::Picture* mask = ItsMask[i].get();
        // Beyond a mask smaller than the strip nothing hits; a missing mask
        // hits nowhere.
        if (!ButtonEnabled[i] || !mask || lx >= mask->Width() || ly >= mask->Height()) {
            continue;
        }
        if (platform::Picture::Brightness(mask->Pixel(lx, ly)) < 0.5) {
            return i;
        }
    }
    return -1;
}

void ButtonPicture::MakePicture(int pressedButton)
{
    IsPictureUpdated = true;
    if (ItsBasePicture) {
        // When there is a base, drawing it first wipes the overlays of the previous state.
        ItsGraphics->DrawPicture(*ItsBasePicture, 0, 0);
    }
    for (int i = 0; i < NumberOfButtons; ++i) {
        if (!ButtonEnabled[i]) {
            continue;
        }
        platform::Picture* overlay = i == pressedButton ? ItsPushedPicture[i] : ItsNormalPicture[i];
        if (overlay) {
            ItsGraphics->DrawPicture(*overlay, 0, 0);
        }
    }
}

int ButtonPicture::MouseDown(int x, int y)
{
    CurrentMouse = true;
    const int b = MouseTest(x, y);
    CurrentPosition = b;
    CurrentButton = b;
    MouseOnButton = b >= 0;
    MakePicture(b);
    return b;
}

int ButtonPicture::MouseUp(int x, int y)
{
    CurrentMouse = false;
    const int b = MouseTest(x, y);
    CurrentPosition = b;
    // A release after a press that did not start on a button clicks nothing and leaves the picture
    // alone.
    if (CurrentButton < 0) {
        return -1;
    }
    // Pressing on a button, dragging off and releasing elsewhere returns -1; the press is dropped
    // either way.
    const int clicked = b == CurrentButton ? CurrentButton : -1;
    CurrentButton = -1;
    MakePicture(-1);
    return clicked;
}

int ButtonPicture::MouseMove(int x, int y)
{
    const bool wasDown = CurrentMouse;
    CurrentMouse = platform::MouseButtonDown();
    CurrentPosition = MouseTest(x, y);
    // With no button held, a plain hover reports the button under the pointer, and a drag begun
    // off any button reports -1.
    if (CurrentButton < 0) {
        if (!CurrentMouse || !wasDown) {
            return CurrentPosition;
        }
        return -1;
    }
    // While a button is held, its pushed overlay follows the pointer leaving and re-entering it,
    // and the picture is redrawn only on that change.
    if (MouseOnButton && CurrentPosition != CurrentButton) {
        MakePicture(-1);
        MouseOnButton = false;
    } else if (!MouseOnButton && CurrentPosition == CurrentButton) {
        MakePicture(CurrentButton);
        MouseOnButton = true;
    }
    return CurrentButton;
}

void ButtonPicture::ButtonEnable(int button)
{
    if (button < 0 || button >= NumberOfButtons) {
        return;
    }
    ButtonEnabled[button] = true;
    MakePicture(-1);
}

void ButtonPicture::ButtonDisable(int button)
{
    if (button < 0 || button >= NumberOfButtons) {
        return;
    }
    ButtonEnabled[button] = false;
    MakePicture(-1);
}

void ButtonPicture::PaintButton(platform::Graphics& g)
{
    g.DrawPicture(*ItsPicture, OffsetX, OffsetY);
    IsPictureUpdated = false;
}
