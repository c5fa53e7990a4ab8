#pragma once
// The capture window `frmCapture`: the frozen screen over the whole display. A click fixes one
// corner; while the mouse moves, an inverted rubber band and its size label ("120x45") follow
// it; a second left click copies the marked rectangle of the frozen screen to the clipboard as
// a picture and closes the window; a right click drops the region; Esc closes without copying.
// The region, its label and the copy are in pixels of the frozen screen (device pixels: on a
// display scaled by 2, a band over 100 x 90 window pixels is "200x180" and copies 200 x 180).
#include "tools/capture/CaptureRegion.h"
#include "tools/capture/FrozenScreenWindow.h"

#include <QCursor>

class frmCapture : public FrozenScreenWindow
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "frmCapture";

    explicit frmCapture(QWidget* parent = nullptr);

    void Form_MouseDown(int button, int shift, float x, float y) override;
    void Form_MouseMove(int button, int shift, float x, float y) override;
    // Copies the rectangle between the two corners (pixels of the frozen screen) to the
    // clipboard; nothing when it is empty or the screen could not be grabbed.
    void CopyRegionToClipboard(float x0, float x1, float y0, float y1);

    // The anchor, in pixels of the frozen screen.
    bool RegionStarted() const { return m_region.started(); }
    float RegionStartX() const { return m_region.startX(); }
    float RegionStartY() const { return m_region.startY(); }
    // The hidden picture box that receives the copied region.
    const Canvas& picTemp() const { return m_picTemp; }
    // The marking pointer: a crosshair whose hot spot is the middle of the cross.
    static QCursor crosshairCursor();

private:
    capture::Region m_region;
    Canvas m_picTemp;
};
