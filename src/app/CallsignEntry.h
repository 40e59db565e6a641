#pragma once

// The callsign box: typed letters become capitals, and the callsign taken
// from the clipboard by F8.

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

// The callsign F8 puts into the callsign box: the clipboard text in upper
// case, "Ø" as "0", then what the Get command keeps of it (typedCallsign:
// a leading "DE " dropped, a compound call's parts kept).
QString clipboardCallsign(QStringView clipboardText);

} // namespace tarvik
