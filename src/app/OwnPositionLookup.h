#pragma once

// The lookup of the operator's own position by the own callsign, at the
// callbook in use (its page or data service, with the fallbacks a station's
// lookup has), over a lookup of its own that takes only answers with their
// own coordinates.
// The Setup window and the first start's own-station window both ask it;
// each shows the answer its own way.

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QTimer;

namespace tarvik
{

enum class NoPositionReason;
struct AppState;
struct LookupOutcome;
struct ServiceHosts;
class StationLookup;

// One answer of the own-position lookup.
struct OwnPositionAnswer {
    // The status line: the source and its login state, or what went wrong.
    QString status;
    // The position found; both 0 when the answer gave none (the one the
    // operator had should stay then).
    double latitude = 0;
    double longitude = 0;
    // Nothing came of it: the operator hears a beep and is sent back to the
    // callsign box.
    bool failed = false;

    bool hasPosition() const { return latitude != 0 || longitude != 0; }
};

class OwnPositionLookup : public QObject
{
    Q_OBJECT
public:
    // The manager (and its cookie jar, which carries the callbook login) must
    // outlive this; hosts are the callbook addresses.
    OwnPositionLookup(AppState &state, QNetworkAccessManager &manager, const ServiceHosts &hosts,
                      QObject *parent = nullptr);
    ~OwnPositionLookup() override;

    // Asks the current callbook for the typed callsign's position (cut at its
    // first "-" or space). Nothing is asked for an empty callsign or a
    // CD-ROM source: false then. The answer timer bounds the wait.
    bool lookUp(const QString &typedCallsign);
    // No answer is wanted any more (its window closed).
    void cancel();

    StationLookup &stations() const { return *m_stations; }
    // Bounds the wait for an answer (its object name is "Timer1").
    QTimer *answerTimer() const { return m_answerTimer; }

Q_SIGNALS:
    // Once a lookup, also when no answer came in time.
    void answered(const tarvik::OwnPositionAnswer &answer);

private:
    void finished(const LookupOutcome &outcome);
    void failed(const QString &status);
    QString noPosition(const LookupOutcome *outcome, NoPositionReason why) const;

    AppState &m_state;
    QString m_callsign; // as asked
    QString m_sourceName;
    StationLookup *m_stations = nullptr;
    QTimer *m_answerTimer = nullptr;
};

} // namespace tarvik
