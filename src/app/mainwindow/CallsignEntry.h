#pragma once

// The callsign box: typed letters become capitals (F8's callsign from the
// clipboard is the Get command's, getCommandCallsign), and while a callsign
// page is loading a small turning mark shows inside it, at its right end.

#include <QLineEdit>
#include <QValidator>

class QAction;
class QTimer;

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

class CallsignBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit CallsignBox(QWidget *parent = nullptr);

    // The turning mark and a busy pointer over the box.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // What the mark's button says (and its tooltip), in the language in use.
    void nameBusyMark(const QString &name);

private:
    void turnBusyMark();

    QAction *m_busyMark = nullptr;
    QTimer *m_busyTimer = nullptr;
    int m_busyStep = 0;
    bool m_busy = false;
};

} // namespace tarvik
