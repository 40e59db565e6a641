#pragma once

// The callsign box: typed letters become capitals (F8's callsign from the
// clipboard is the Get command's, getCommandCallsign).

#include <QValidator>

namespace tarvik
{

// Turns "a" to "z" into capitals as they are typed or pasted; other
// characters (also accented letters) stay as they are. Never refuses input.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// "a" to "z" as capitals, nothing else changed.
QString upperCaseAsciiLetters(QStringView text);

} // namespace tarvik
