#pragma once
// Every modal box goes through this one interface: the program uses Qt's dialogs, tests install
// a ScriptedDialogs so nothing ever blocks. Message boxes without a title of their own carry
// "Brenlow".
#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

class Dialogs
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // A message box; an empty title gives "Brenlow".
    virtual Answer message(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString& title = {}) = 0;
    // A message box whose default button (the one Enter presses) is `defaultAnswer`'s, one of
    // `buttons`, instead of the first: for a question whose first answer loses the user's work.
    virtual Answer messageWithDefault(QWidget* parent, const QString& text, Buttons buttons,
                                      Icon icon, const QString& title, Answer defaultAnswer) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt,
                                         const QString& title = {},
                                         const QString& defaultText = {}) = 0;
    // A colour dialog; nullopt when cancelled.
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
    // File dialogs; nullopt when cancelled. filter in Qt's form ("Charts (*.flc);;All (*)").
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QString& filter, const QString& dir = {}) = 0;
    // Save boxes accept a new name. What happens to an existing file decides whether the box
    // asks before replacing it (a chart save replaces it) or not (a report the program appends
    // to). `dir` may name a file: the box starts in its folder with that name selected. A name
    // typed without any suffix gets `defaultSuffix` ("flc": "my plan" is "my plan.flc"), and
    // the box asks about that name.
    enum class Existing { AskBeforeReplacing, Accept };
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                            const QString& filter, const QString& dir = {},
                                            Existing existing = Existing::AskBeforeReplacing,
                                            const QString& defaultSuffix = {}) = 0;

    // Keeps a box (or a window that acts like one, as the run console) in front of every
    // window of ours, the topmost ones included. Before the window is shown.
    static void inFront(QWidget* box);

    static Dialogs& instance();
    // Installs another implementation (tests); nullptr restores Qt's. Not owned.
    static void setInstance(Dialogs* dialogs);
};

// Qt's own dialogs.
class QtDialogs : public Dialogs
{
public:
    Answer message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                   const QString& title) override;
    Answer messageWithDefault(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                              const QString& title, Answer defaultAnswer) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& dir) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& dir, Existing existing,
                                    const QString& defaultSuffix) override;

    // The boxes as they are shown: Qt's own (non-native) dialogs, in front of every window of
    // the program, topmost ones included. For tests of the boxes' modes.
    static std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& title,
                                                       const QString& filter, const QString& dir,
                                                       bool save, Existing existing,
                                                       const QString& defaultSuffix = {});
};
