#include "PositionBoxes.h"

#include "app/dialogs/SetupFields.h"
#include "lookup/Locator.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tarvik
{

PositionBoxes::PositionBoxes(QLineEdit *latitude, QLineEdit *longitude, QLineEdit *locator,
                             QLabel *problem, QObject *parent)
    : QObject(parent), m_lat(latitude), m_lon(longitude), m_grid(locator), m_problem(problem)
{
    // A programme's fill of a number box counts as typing; only the
    // operator's edits of the locator box count, so a locator shown for the
    // numbers is not read back.
    connect(m_lat, &QLineEdit::textChanged, this, &PositionBoxes::latitudeChanged);
    connect(m_lon, &QLineEdit::textChanged, this, &PositionBoxes::longitudeChanged);
    connect(m_grid, &QLineEdit::textEdited, this, &PositionBoxes::locatorEdited);
    m_problem->setTextFormat(Qt::PlainText);
}

void PositionBoxes::show(double latitude, double longitude)
{
    // Both boxes before either is read: one alone would be half a position.
    for (QLineEdit *box : {m_lat, m_lon}) {
        const QSignalBlocker quiet(box);
        box->setText(setupBoxText(box == m_lat ? latitude : longitude));
    }
    m_gridProblem.clear();
    recheck();
    if (!hasProblem())
        Q_EMIT positionChanged(m_latitude, m_longitude);
}

bool PositionBoxes::hasProblem() const
{
    return !m_latProblem.isEmpty() || !m_lonProblem.isEmpty() || !m_gridProblem.isEmpty();
}

void PositionBoxes::recheck()
{
    const PositionBoxReading lat = readLatitudeBox(m_lat->text());
    const PositionBoxReading lon = readLongitudeBox(m_lon->text());
    m_latProblem = lat.problem;
    m_lonProblem = lon.problem;
    if (lat.value)
        m_latitude = *lat.value;
    if (lon.value)
        m_longitude = *lon.value;
    // A locator still being typed keeps its box and its line, in the
    // language now in use.
    if (m_gridProblem.isEmpty())
        showLocator();
    else
        m_gridProblem = locatorProblemText();
    showProblem();
}

void PositionBoxes::latitudeChanged(const QString &text)
{
    const PositionBoxReading r = readLatitudeBox(text);
    m_latProblem = r.problem;
    m_gridProblem.clear();
    if (r.value)
        m_latitude = *r.value;
    showLocator();
    showProblem();
    if (!hasProblem())
        Q_EMIT positionChanged(m_latitude, m_longitude);
}

void PositionBoxes::longitudeChanged(const QString &text)
{
    const PositionBoxReading r = readLongitudeBox(text);
    m_lonProblem = r.problem;
    m_gridProblem.clear();
    if (r.value)
        m_longitude = *r.value;
    showLocator();
    showProblem();
    if (!hasProblem())
        Q_EMIT positionChanged(m_latitude, m_longitude);
}

void PositionBoxes::locatorEdited(const QString &text)
{
    const QString typed = text.trimmed();
    const std::optional<GridPosition> p = typedLocatorPosition(typed);
    if (!p) {
        // An empty box is no position and nothing wrong: the numbers stay.
        m_gridProblem = typed.isEmpty() ? QString() : locatorProblemText();
        showProblem();
        return;
    }
    m_gridProblem.clear();
    m_latProblem.clear();
    m_lonProblem.clear();
    m_latitude = p->latitude;
    m_longitude = p->longitude;
    // Both numbers at once, and the locator box keeps what was typed (an
    // 8-character locator, in either case).
    for (QLineEdit *box : {m_lat, m_lon}) {
        const QSignalBlocker quiet(box);
        box->setText(setupBoxText(box == m_lat ? p->latitude : p->longitude));
    }
    showProblem();
    Q_EMIT positionChanged(m_latitude, m_longitude);
}

void PositionBoxes::showLocator()
{
    // No locator for a box that is wrong, nor for the unset position 0 0.
    const bool unset = m_latitude == 0 && m_longitude == 0;
    if (!m_latProblem.isEmpty() || !m_lonProblem.isEmpty() || unset)
        m_grid->clear();
    else
        m_grid->setText(locatorOf(m_latitude, m_longitude));
}

void PositionBoxes::showProblem()
{
    QString line = m_latProblem;
    if (line.isEmpty())
        line = m_lonProblem;
    if (line.isEmpty())
        line = m_gridProblem;
    m_problem->setText(line);
}

} // namespace tarvik
