#pragma once
// The window editor "Window Editor": a tool palette drawn as the window's background picture
// (a press on a cell bevels it), a drop-down list and a text box below it, and a grey editing
// area `Picture1` holding the frame `PicFrm` and the three handles `frmSize(0..2)` that size it.
// The palette choice, the list and the text box do nothing further.
#include "platform/Canvas.h"
#include "tools/editor/WindowEditorLayout.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLineEdit;

class WindowEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "WindowEditor";
    // Inner size in twips (15 per pixel).
    static constexpr int kWidthTwips = 7590, kHeightTwips = 5085;

    explicit WindowEditor(QWidget* parent = nullptr);

    // Bevels the cell under (x, y) of `drawDest`; see windoweditor::DrawButtons.
    std::int16_t DrawButtons(Canvas& drawDest, float x, float y, int butWidth, int butHeight,
                             int cols, int rows, int spaceH, int spaceV, int indexCountType,
                             int beginOffsetX, int beginOffsetY);

    // Handlers. The window's X and Y are pixels; a handle's X and Y are twips within the handle.
    // Button masks: 1 left, 2 right, 4 middle.
    void Form_MouseDown(int button, int shift, float x, float y);
    void frmSize_MouseDown(int index, int button, int shift, float x, float y);
    void frmSize_MouseMove(int index, int button, int shift, float x, float y);

    // The window's drawing surface (the palette picture and the bevel on it).
    const Canvas& surface() const { return m_surface; }
    QComboBox* Combo1() const { return m_combo1; }
    QLineEdit* Text1() const { return m_text1; }
    QFrame* Picture1() const { return m_picture1; }
    QWidget* PicFrm() const { return m_picFrm; }
    QWidget* frmSize(int index) const { return m_frmSize[std::size_t(index)]; }
    const windoweditor::FrameHandles& frameHandles() const { return m_handles; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void createControls();
    void createEditingArea();
    void placeFrameAndHandles();

    Canvas m_surface;
    QComboBox* m_combo1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QFrame* m_picture1 = nullptr;
    QWidget* m_area = nullptr;  // Picture1's inner area: the twips of the frame and handles
    QWidget* m_picFrm = nullptr;
    std::array<QWidget*, windoweditor::FrameHandles::kCount> m_frmSize{};
    windoweditor::FrameHandles m_handles;
};
