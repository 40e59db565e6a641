#pragma once

// A Prompter that asks nobody: it keeps every message, question and prompt
// and counts beeps, so a window under test never waits for a click. It
// answers questions with answerYes and prompts with inputAnswer.

#include "app/widgets/Prompter.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarvik::test
{

class RecordingPrompter : public Prompter
{
public:
    struct Message {
        QString text;
        Icon icon;
        // Shown above every window, also always-on-top ones.
        bool aboveAll = false;
    };
    QList<Message> messages;
    QStringList questions;
    QStringList prompts;
    QStringList opened;
    int beeps = 0;
    bool answerYes = true;
    // What openFile answers: whether a program could open the file.
    bool opens = true;
    std::optional<QString> inputAnswer;
    // The password questions, and what they are answered.
    QStringList passwordPrompts;
    std::optional<QString> passwordAnswer;
    // Answers for the next questions, first first; passwordAnswer after them.
    QList<std::optional<QString>> passwordAnswers;
    // Runs while a message is up, as if the operator had not answered it yet.
    std::function<void(const QString &text)> whileShown;

    void message(QWidget *, const QString &text, Icon icon) override
    {
        messages.append({text, icon});
        if (whileShown)
            whileShown(text);
    }
    void refusal(QWidget *, const QString &text) override
    {
        messages.append({text, Icon::Exclamation, true});
    }
    bool askYesNo(QWidget *, const QString &text) override
    {
        questions.append(text);
        return answerYes;
    }
    std::optional<QString> inputText(QWidget *, const QString &prompt) override
    {
        prompts.append(prompt);
        return inputAnswer;
    }
    std::optional<QString> inputPassword(QWidget *, const QString &prompt) override
    {
        passwordPrompts.append(prompt);
        if (!passwordAnswers.isEmpty())
            return passwordAnswers.takeFirst();
        return passwordAnswer;
    }
    void beep() override { ++beeps; }
    bool openFile(const QString &path) override
    {
        opened.append(path);
        return opens;
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Message &m : messages)
            t.append(m.text);
        return t;
    }
    // Everything the window would have shown, in one list, for a failure
    // message.
    QStringList everything() const { return texts() + questions + prompts + passwordPrompts; }
};

} // namespace tarvik::test
