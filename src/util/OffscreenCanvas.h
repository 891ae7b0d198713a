#pragma once

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QString>

#include <memory>

// The base of the drawn controls that keep their content in a picture of
// their own. The subclass draws into OffscreenGraphics; painting the control
// only copies the picture, stretched when control and picture differ in size.
class OffscreenCanvas : public platform::Canvas {
    Q_OBJECT
public:
    explicit OffscreenCanvas(QWidget* parent = nullptr);
    ~OffscreenCanvas() override;

    void Event_Open() override;
    void Event_Paint(platform::Graphics& g) override;
    virtual void CreateOffscreen(int depth, bool oldRenderer);
    virtual void DisposeOffscreen();
    virtual QString VersionInfo() const { return QStringLiteral("2012-05-03,1"); }
    virtual bool RefOffscreenAvail() const { return IsOffscreenAveil; }
    virtual int GetMouseLocalX() const;
    virtual int GetMouseLocalY() const;
    virtual int ScaledPosX(int x) const;
    virtual int ScaledPosY(int y) const;
    virtual bool IsPointIn(int x, int y) const;

signals:
    void Created();

protected:
    virtual void PaintOffscreen() { }
    // True when something was marked for redrawing.
    virtual bool RefreshPicture(bool now);
    virtual void Initialize() { }
    virtual void OffscreenCreated() { }
    virtual void OffscreenDisposed() { }
    virtual void PaintCanvas(platform::Graphics& g);

    std::unique_ptr<platform::Picture> OffscreenPicture;
    platform::Graphics* OffscreenGraphics = nullptr; // belongs to OffscreenPicture
    int ItsWidth = 0;
    int ItsHeight = 0;
    int ItsDepth = 0;
    bool IsOffscreenAveil = false;
    int ItsFixedWidth = 0;
    int ItsFixedHeight = 0;
};
