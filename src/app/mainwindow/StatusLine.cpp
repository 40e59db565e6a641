/*
 * Sets up a bold, centred plain-text label that starts hidden, then applies each look's colours,
 * text and visibility together in one call.
 */
#include "StatusLine.h"

#include "app/mainwindow/BgrColour.h"

namespace tarvik
{

StatusLine::StatusLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblStatus"));
    // Notices name callsigns from lists and pages: never markup.
    setTextFormat(Qt::PlainText);
    QFont face(QStringLiteral("Arial"));
    face.setPointSize(10);
    face.setBold(true);
    setFont(face);
    // Without this the label would not paint its Window colour, and the background showLook sets
    // would not appear.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    hide();
}

void StatusLine::showLook(const StatusLook &look)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colourFromBgr(look.background));
    p.setColor(QPalette::WindowText, colourFromBgr(look.foreground));
    setPalette(p);
    setText(look.text);
    setVisible(look.visible);
}

} // namespace tarvik
