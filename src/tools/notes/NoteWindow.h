#pragma once
// The borderless note windows: a white window holding one light-yellow multi-line text box
// `TextInput`. The window is dragged with the left button and resized from the 5-pixel zones
// along its edges exactly like a model window (the template's DragResizeSession and size
// cursors); the white margin around the text box is the only surface the mouse reaches.
//
// NoteWindow is the shared part; `TextInput` is the older note window, which no code opens and
// whose text box has no handlers of its own. The post-it note `TextInput2` builds on it.
#include "windows/WindowDragger.h"

#include <QWidget>

class QPlainTextEdit;

// Design data of a note window (twips).
struct NoteDesign
{
    int width = 0, height = 0;               // the whole window (it has no frame)
    int boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
};

class NoteWindow : public QWidget
{
    Q_OBJECT

public:
    static const char* const kDesignText;  // the text box's design text (CR LF at the end)

    QPlainTextEdit* TextInput() const { return m_textInput; }
    const dragresize::TwipsBlock& fields() const { return m_twips; }
    int MousePointer() const { return m_dragger.mousePointer(); }

    // The window's handlers; the Qt events call them, tests may too. X and Y are client twips.
    void Form_MouseDown(int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    bool dragging() const { return m_dragger.active(); }
    // One pass of a running drag with the cursor at `globalPixels`.
    void dragTo(QPoint globalPixels);

protected:
    NoteWindow(const char* formName, const NoteDesign& design, QWidget* parent);

    int pixelsX(double twipsValue) const;
    int pixelsY(double twipsValue) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    dragresize::WindowDragger& dragger() { return m_dragger; }

private:
    void Form_Load();

    dragresize::WindowDragger m_dragger{this};
    dragresize::TwipsBlock& m_twips = m_dragger.twips();
    QPlainTextEdit* m_textInput = nullptr;
};

// The older note window (opened by no code): the same window behaviour on a smaller design.
class TextInput : public NoteWindow
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "TextInput";
    explicit TextInput(QWidget* parent = nullptr);
};
