#pragma once
// The colour picker `frmGetColor`: the frozen screen over the whole display with an eyedropper
// pointer. As the mouse moves, the swatch `picPixel` next to the pointer shows the colour of the
// frozen screen's pixel under it and its label `lblColor` the web colour code; a click with any
// button puts the code on the clipboard as text, red first ("FF8000" for red FF, green 80,
// blue 00), and closes; Esc closes. The pixel read is the frozen screen's device pixel under the
// pointer, also on a scaled display.
#include "tools/capture/FrozenScreenWindow.h"

#include <QCursor>

class QFrame;
class QLabel;

class frmGetColor : public FrozenScreenWindow
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "frmGetColor";

    explicit frmGetColor(QWidget* parent = nullptr);

    void Form_MouseDown(int button, int shift, float x, float y) override;
    void Form_MouseMove(int button, int shift, float x, float y) override;

    QFrame* picPixel() const { return m_picPixel; }
    QLabel* lblColor() const { return m_lblColor; }
    // The six-character code of the last pixel shown; empty until the first mouse move.
    const QString& ColorText() const { return m_colorText; }
    // The picker's pointer: an eyedropper whose hot spot is its tip.
    static QCursor eyedropperCursor();

private:
    void createControls();
    void setSwatchColour(const QColor& colour);

    QFrame* m_picPixel = nullptr;
    QLabel* m_lblColor = nullptr;
    QString m_colorText;
};
