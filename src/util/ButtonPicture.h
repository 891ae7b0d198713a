#pragma once

#include "platform/Picture.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {
class Graphics;
}

// A strip of push buttons drawn from pictures: a base picture, and per button
// a normal and a pushed overlay and a hit mask laid at the strip's origin.
// A button counts as clicked when it is pressed and released with the
// pointer on it; a disabled button shows no overlay and cannot be hit.
class ButtonPicture {
public:
    // The base and overlay pictures stay owned by whoever supplied them and
    // must outlive the group.
    ButtonPicture(platform::Picture* basePicture, int offsetX, int offsetY, int depth, bool oldRenderer);
    virtual ~ButtonPicture();

    virtual platform::Picture* GetPicture();
    virtual QString VersionInfo() const { return QStringLiteral("2012-05-23,1"); }
    virtual void AddButton(platform::Picture* normal, platform::Picture* pushed, platform::Picture* mask);
    virtual int MouseDown(int x, int y);
    virtual int MouseUp(int x, int y);
    virtual int MouseMove(int x, int y);
    // A number outside the buttons added is ignored.
    virtual void ButtonEnable(int button);
    virtual void ButtonDisable(int button);
    virtual bool RefUpdated() const { return IsPictureUpdated; }
    virtual void PaintButton(platform::Graphics& g);

protected:
    virtual int MouseTest(int x, int y) const;
    virtual void MakePicture(int pressedButton);

    platform::Picture* ItsBasePicture = nullptr;
    std::vector<platform::Picture*> ItsPushedPicture;
    std::vector<std::unique_ptr<platform::Picture>> ItsMask;
    int NumberOfButtons = 0;
    std::unique_ptr<platform::Picture> ItsPicture;
    platform::Graphics* ItsGraphics = nullptr; // belongs to ItsPicture
    int ItsWidth = 0;
    int ItsHeight = 0;
    int ItsDepth = 0;
    int CurrentButton = -1;
    std::vector<bool> ButtonEnabled;
    bool MouseOnButton = false;
    std::vector<platform::Picture*> ItsNormalPicture;
    bool IsPictureUpdated = false;
    int OffsetX = 0;
    int OffsetY = 0;
    int CurrentPosition = -1;
    bool CurrentMouse = false;
};
