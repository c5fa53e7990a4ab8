#pragma once
// The topic text window `WINDOW`: one large text box `Text1` showing the text of a topic picked
// from the main window's topic menus. The main window fills and shows it; the window itself
// takes the main window's caption when it loads and keeps its box in proportion when resized.
// Closing it unloads it; the next use loads a fresh, empty one.
#include "windows/SideWindowHooks.h"

#include <QPlainTextEdit>
#include <QWidget>

// A multi-line text box that gives back exactly the text it was given (CR LF pairs, lone CR
// or LF included) until the user edits it; after an edit its lines come back joined by CR LF.
class ExactTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ExactTextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    QString m_text;
    bool m_exact = true;
    bool m_setting = false;
};

class TopicWindow : public QWidget, public sidewindows::TopicTextHost
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "WINDOW";
    // Inner size and the box's place, in twips (15 per pixel).
    static constexpr int kInnerWidthTwips = 8535;
    static constexpr int kInnerHeightTwips = 7245;

    explicit TopicWindow(QWidget* parent = nullptr);

    ExactTextBox* text1() const { return m_text1; }
    void setText(const QString& text) { m_text1->setText(text); }
    void setTopicText(const QString& text) override { setText(text); }
    QString text() const { return m_text1->text(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void centreOnScreen();

    ExactTextBox* m_text1 = nullptr;
};
