#pragma once

// The status line: notices, hints and the already-in-list flash's line, in
// their colours, shown in place of the list selector and the sort options
// (the window hides those while it shows).

#include "app/mainwindow/Flashes.h"

#include <QLabel>

namespace tarvik
{

class StatusLine : public QLabel
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    void showLook(const StatusLook &look);
};

} // namespace tarvik
