#pragma once

// The list selector: one entry per list, as the controller words it. An
// entry whose list holds changes its file lacks says so: the closed box
// shows a warning sign before it and turns red while it is the current one,
// the open list says it in words, in red.

#include "records/ListNumbers.h"

#include <QComboBox>

#include <array>

namespace tarvik
{

// "<entry> – not saved", as the selector and the grid's name say it.
QString unsavedText(const QString &entry);

class ListSelector : public QComboBox
{
    Q_OBJECT
public:
    explicit ListSelector(QWidget *parent = nullptr);

    // List n's entry (n 1 to 5).
    void setEntry(int n, const QString &text);
    void setUnsaved(int n, bool unsaved);
    const QString &entry(int n) const { return m_texts[n - 1]; }
    bool isUnsaved(int n) const { return m_unsaved[n - 1]; }
    // What a screen reader calls list n's grid: its entry, and whether it is
    // unsaved.
    QString spokenEntry(int n) const;
    // The entries again in the language now in use.
    void retranslate();

private:
    void showEntry(int n);
    void colourBox();

    // Each entry as the controller gave it, and whether its list is unsaved.
    std::array<QString, kListCount> m_texts;
    std::array<bool, kListCount> m_unsaved{};
};

} // namespace tarvik
