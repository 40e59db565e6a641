#pragma once

// "Change list names": five boxes for the names of lists 1 to 5. It does not
// block the main window; closing it, by its button or its close box, hands
// the names back.

#include "records/ListNumbers.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace tarvik
{

class ListNamesDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSizeTwips = 4300;

    // names: entries 0 to 4 for lists 1 to 5.
    ListNamesDialog(const std::array<QString, kListCount> &names, QWidget *parent = nullptr);

    // Right edge on mainOuter's right edge, top on its top (outer pixels).
    static QRect placement(const QRect &mainOuter);
    // Shows the dialog there, its frame included (fitted again once the
    // window manager has framed it).
    void showBeside(const QRect &mainOuter);

    QLineEdit *nameBox(int n) const { return m_boxes[n - 1]; }
    std::array<QString, kListCount> names() const;

    void done(int result) override;

Q_SIGNALS:
    // Sent once, when the dialog closes.
    void namesChosen(const std::array<QString, kListCount> &names);

protected:
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameBoxes();
    std::array<QLineEdit *, kListCount> m_boxes{};
    QPushButton *m_closeButton = nullptr;
};

} // namespace tarvik
