#pragma once

// A Prompter that asks nobody: it counts beeps and keeps the messages, so a
// dialog under test never waits for a click.

#include "app/Prompter.h"

#include <QStringList>

namespace tarvik::test
{

class RecordingPrompter : public Prompter
{
public:
    void message(QWidget *, const QString &text, Icon) override { messages << text; }
    bool askYesNo(QWidget *, const QString &text) override
    {
        messages << text;
        return false;
    }
    std::optional<QString> inputText(QWidget *, const QString &prompt) override
    {
        messages << prompt;
        return std::nullopt;
    }
    void beep() override { ++beeps; }
    void openFile(const QString &) override {}

    QStringList messages;
    int beeps = 0;
};

} // namespace tarvik::test
