#pragma once

// The typed-key conversions of the callsign boxes of the Setup and add/edit
// windows: a typed "a" to "z" reaches the box as a capital, and in the
// add/edit window a typed "0" as the slashed zero "Ø". Only keys are
// converted; text pasted into the box stays as it is.

#include "platform/SlashedZero.h"

#include <QObject>
#include <QString>

namespace tarvik
{

// What the text of one key press becomes; other text passes unchanged.
QString convertTypedKey(QStringView keyText, bool slashedZero);

// Installed on a QLineEdit; it inserts the converted text in place of the key.
class CallsignKeyFilter : public QObject
{
    Q_OBJECT
public:
    CallsignKeyFilter(bool slashedZero, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_slashedZero;
};

} // namespace tarvik
