#pragma once
// What the run engine needs of the window it runs a chart in: the output area `Picture1`
// (printed lines), the input box `Text1` (an answer typed beside a prompt) and the watch list
// `List1`. The run console window implements it; tests use a recording fake.
#include <QString>
#include <QStringList>

class RunConsole
{
public:
    virtual ~RunConsole() = default;

    // Text1: visible exactly while an input is pending.
    virtual bool inputPending() const = 0;
    virtual QString inputText() const = 0;
    // Prints the typed text where the input box stands (after the prompt), ends that line and
    // hides the box.
    virtual void takeInput(const QString& typed) = 0;
    virtual void clearInput() = 0;
    // Prints a prompt on a line of its own and places the input box right after it.
    virtual void printPrompt(const QString& prompt) = 0;
    // Shows the placed input box and gives it the keyboard focus, its text (an answer that was
    // not taken) selected, so the next keys replace it.
    virtual void showInput() = 0;

    // Picture1: one printed line.
    virtual void printLine(const QString& text) = 0;
    // A message of the run itself (an error, the step limit, no start node), shown in the
    // console without blocking.
    virtual void notice(const QString& text) = 0;
    // A modal message box with an OK button, no icon, the application's title.
    virtual void message(const QString& text) = 0;

    // List1: its lines, replaced as a whole.
    virtual void showWatches(const QStringList& lines) = 0;
};
