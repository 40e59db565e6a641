#pragma once

// A Prompter that shows nothing and answers No, for benchmarks that run the
// real window without anyone in front of it.

#include "app/widgets/Prompter.h"

namespace tarvik::test
{

class SilentPrompter : public Prompter
{
public:
    void message(QWidget *, const QString &, Icon) override {}
    void refusal(QWidget *, const QString &) override {}
    bool askYesNo(QWidget *, const QString &) override { return false; }
    std::optional<QString> inputText(QWidget *, const QString &) override { return {}; }
    std::optional<QString> inputPassword(QWidget *, const QString &) override { return {}; }
    void beep() override {}
    bool openFile(const QString &) override { return true; }
};

} // namespace tarvik::test
