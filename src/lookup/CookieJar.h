#pragma once

// The cookie jar every request shares, kept in a file so that a login made in
// the program's log-in window lasts and applies to lookups. Give it to the
// QNetworkAccessManager; the log-in window feeds the cookies of its web view
// in through insertCookie and deleteCookie.

#include <QNetworkCookieJar>
#include <QTimer>

namespace tarvik
{

class PersistentCookieJar : public QNetworkCookieJar
{
    Q_OBJECT
public:
    enum class Mode {
        ReadWrite,
        ReadOnly, // loads the file but never writes it (tarvik-cli)
    };

    // Loads the file if it exists. Only cookies with an expiry date are kept
    // in the file; session cookies live as long as the jar.
    explicit PersistentCookieJar(QString filePath, Mode mode = Mode::ReadWrite,
                                 QObject *parent = nullptr);
    ~PersistentCookieJar() override;

    // "Cookies.txt" in the data folder.
    static QString defaultFilePath();

    // A cookie file is a few KB; what passes this is no cookie file.
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;
    // Why the file was not loaded ("Cookies.txt: a FIFO, not a regular
    // file"); empty when it was, or when there is none.
    QString loadRefusal() const { return m_loadRefusal; }

    bool insertCookie(const QNetworkCookie &cookie) override;
    bool deleteCookie(const QNetworkCookie &cookie) override;

    // Writes the file now (atomically, readable and writable by its owner
    // only); changes are otherwise written shortly after they happen and
    // when the jar is destroyed. False when it cannot be written.
    bool save();

private:
    void load();
    void changed();

    QString m_filePath;
    QString m_loadRefusal;
    Mode m_mode;
    QTimer m_saveTimer;
    bool m_dirty = false;
};

} // namespace tarvik
