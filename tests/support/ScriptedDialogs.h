#pragma once
// A Dialogs that never blocks: answers come from queues filled by the test, and every call is
// recorded. An empty queue gives the "cancel" answer (Cancel/No/nullopt; Ok for an Ok box).
#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>

class ScriptedDialogs : public Dialogs
{
public:
    struct Call
    {
        QString kind;  // "message", "input", "color", "open", "save"
        QString text;  // message text / prompt / dialog title
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString dir = {};                                  // file boxes: where they start
        Existing existing = Existing::AskBeforeReplacing;  // save boxes
        std::optional<Answer> defaultAnswer = {};          // message boxes given another default
        QString defaultSuffix = {};                        // save boxes
    };

    ScriptedDialogs() { Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { Dialogs::setInstance(nullptr); }

    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
    QQueue<std::optional<QColor>> colors;
    QQueue<std::optional<QString>> files;
    QList<Call> calls;

    QStringList messages() const
    {
        QStringList out;
        for (const Call& c : calls)
            if (c.kind == QLatin1String("message"))
                out << c.text;
        return out;
    }

    Answer message(QWidget*, const QString& text, Buttons buttons, Icon icon,
                   const QString& title) override
    {
        calls.append({QStringLiteral("message"), text, title, buttons, icon});
        if (!answers.isEmpty())
            return answers.dequeue();
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No
                                                                               : Answer::Cancel;
    }
    Answer messageWithDefault(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                              const QString& title, Answer defaultAnswer) override
    {
        const Answer answer = ScriptedDialogs::message(parent, text, buttons, icon, title);
        calls.last().defaultAnswer = defaultAnswer;
        return answer;
    }
    std::optional<QString> input(QWidget*, const QString& prompt, const QString& title,
                                 const QString&) override
    {
        calls.append({QStringLiteral("input"), prompt, title});
        return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
    }
    std::optional<QColor> color(QWidget*, const QColor&) override
    {
        calls.append({QStringLiteral("color"), {}, {}});
        return colors.isEmpty() ? std::nullopt : colors.dequeue();
    }
    std::optional<QString> openFile(QWidget*, const QString& title, const QString&,
                                    const QString& dir) override
    {
        calls.append({QStringLiteral("open"), title, title, Buttons::Ok, Icon::None, dir});
        return files.isEmpty() ? std::nullopt : files.dequeue();
    }
    // The name as typed: no default suffix is added (the program adds it when the box has not).
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString&,
                                    const QString& dir, Existing existing,
                                    const QString& defaultSuffix) override
    {
        calls.append({QStringLiteral("save"), title, title, Buttons::Ok, Icon::None, dir, existing,
                      std::nullopt, defaultSuffix});
        return files.isEmpty() ? std::nullopt : files.dequeue();
    }
};
