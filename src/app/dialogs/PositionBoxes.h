#pragma once

// The latitude, longitude and locator boxes of a window that takes the own
// position, kept in step: a locator typed sets both numbers, numbers show
// their locator, and a box whose text is no position says what is wrong in
// the problem line and changes nothing. The window decides what a position
// changes; this only reads and fills the boxes.

#include <QObject>

class QLabel;
class QLineEdit;

namespace tarvik
{

class PositionBoxes : public QObject
{
    Q_OBJECT
public:
    // The boxes and the line belong to the window, which outlives this.
    PositionBoxes(QLineEdit *latitude, QLineEdit *longitude, QLineEdit *locator, QLabel *problem,
                  QObject *parent);

    // Fills the number boxes (and so the locator box); positionChanged
    // follows once, as for a typed position.
    void show(double latitude, double longitude);

    // The position the boxes last held without a problem.
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    bool hasProblem() const;

    // Reads the boxes again, telling no one: the problem line in the
    // language now in use.
    void recheck();

Q_SIGNALS:
    // A box changed and the boxes hold a position (0 0 when both are empty).
    void positionChanged(double latitude, double longitude);

private:
    void latitudeChanged(const QString &text);
    void longitudeChanged(const QString &text);
    void locatorEdited(const QString &text);
    void showLocator();
    void showProblem();

    QLineEdit *m_lat;
    QLineEdit *m_lon;
    QLineEdit *m_grid;
    QLabel *m_problem;
    double m_latitude = 0;
    double m_longitude = 0;
    QString m_latProblem;
    QString m_lonProblem;
    QString m_gridProblem;
};

} // namespace tarvik
