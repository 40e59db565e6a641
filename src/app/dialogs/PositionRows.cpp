#include "app/dialogs/PositionRows.h"

#include "app/dialogs/PositionBoxes.h"
#include "session/LanguageTexts.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace tarvik
{

QLabel *plainLabel(QWidget *window, const char *name, int x, int y, int width, int height)
{
    auto *l = new QLabel(window);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, width, height);
    return l;
}

QLineEdit *namedBox(QWidget *window, const char *name, int x, int y, int width, int height)
{
    auto *b = new QLineEdit(window);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, width, height);
    return b;
}

PositionRows makePositionRows(QWidget *window, int numbersTop, int locatorTop,
                              const char *latCaptionName, const char *lonCaptionName)
{
    PositionRows r;
    r.latCaption = plainLabel(window, latCaptionName, 6, numbersTop, 76, 26);
    r.lat = namedBox(window, "txtLat", 84, numbersTop, 130, 26);
    r.lonCaption = plainLabel(window, lonCaptionName, 228, numbersTop, 60, 26);
    r.lon = namedBox(window, "txtLon", 292, numbersTop, 130, 26);

    // The locator's caption ends where the longitude's box begins, its box
    // stands under that one; typing a locator there sets both numbers.
    r.locatorCaption = plainLabel(window, "lblGrid", 6, locatorTop, 280, 26);
    r.locatorCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = r.locatorCaption->font();
    bold.setBold(true);
    r.locatorCaption->setFont(bold);
    r.locator = namedBox(window, "txtGrid", 292, locatorTop, 130, 26);
    r.locator->setMaxLength(8);

    // Each box is called by its caption, for screen readers too.
    r.latCaption->setBuddy(r.lat);
    r.lonCaption->setBuddy(r.lon);
    r.locatorCaption->setBuddy(r.locator);

    // What is wrong with a box, said in words.
    r.problem =
        plainLabel(window, "lblProblem", 84, locatorTop + 34, window->width() - 84 - 20, 22);
    r.boxes = new PositionBoxes(r.lat, r.lon, r.locator, r.problem, window);
    return r;
}

void PositionRows::setCaptions(const LanguageTexts &texts) const
{
    // A caption that names a box takes "&" for a shortcut letter; these are
    // shown as the language file writes them.
    auto asWritten = [](QString text) { return text.replace(u'&', QStringLiteral("&&")); };
    latCaption->setText(asWritten(texts.latLabel));
    lonCaption->setText(asWritten(texts.lonLabel));
    locatorCaption->setText(asWritten(texts.gridText) + u':');
}

} // namespace tarvik
