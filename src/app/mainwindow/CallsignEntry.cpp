#include "CallsignEntry.h"

namespace tarvik
{

QString upperCaseAsciiLetters(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

QValidator::State UpperCaseValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    input = upperCaseAsciiLetters(input);
    return Acceptable;
}

} // namespace tarvik
