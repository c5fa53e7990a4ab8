#pragma once
// The post-it note: a note window whose text box closes the note on F1, takes the main window's
// fill colour on a double-click, and carries nine sizing handles (NoteHandles.h): a right-button
// press on the text shows them around the text box, a left-button press hides them, and dragging
// a handle moves or resizes the text box inside the note. Each note keeps its own selection.
// Every request for a note makes a new instance; at most ten are shown at once (the main window
// keeps the slots).
#include "tools/notes/NoteHandles.h"
#include "tools/notes/NoteWindow.h"

#include <array>

class TextInput2 : public NoteWindow
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "TextInput2";
    static constexpr int kHandleTwips = 90;  // each handle is 90 x 90 twips

    explicit TextInput2(QWidget* parent = nullptr);

    // `handle(i)`: nullptr for elements 1 to 8 until the first right-button press on the text.
    QWidget* handle(int index) const;
    int handleCount() const;

    // The text box's handlers (button mask 1 left, 2 right, 4 middle).
    void TextInput_KeyDown(int keyCode, int shift);
    void TextInput_DblClick();
    void TextInput_MouseDown(int button);
    // The handles' handlers; X and Y are the handle's own pixels.
    void handle_MouseDown(int index, int button, double x, double y);
    void handle_MouseMove(int index, int button, double x, double y);

    // The sizing module's operations on this note.
    void SelectControl(QWidget* control);
    void HideHandles();
    void PositionHandles(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createHandle(int index);
    void CreateHandles(QWidget* container);

    std::array<QWidget*, handles::kCount> m_handles{};
    handles::HandleSelection m_selection;
    QWidget* m_selected = nullptr;  // the note's own text box once selected
};
