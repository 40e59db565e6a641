#pragma once

// The download control for station pictures: downloads under a key, one at a
// time per key, and reports the bytes or the failure.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

namespace tarvik
{

class Fetch;

// A download under a key that is still pending is cancelled by a new request
// under the same key: each key reports exactly one FileReady or NoImage.
class ucDnLoad : public QObject
{
    Q_OBJECT
public:
    // The cache mode the program passes: always fetch afresh. Downloads are
    // always fresh whatever the value; it is kept for the callers' sake.
    static constexpr int kFreshFetch = 16;

    // The manager (and its cookie jar) must outlive the control.
    explicit ucDnLoad(QNetworkAccessManager &manager, QObject *parent = nullptr);
    ~ucDnLoad() override;

    // Starts the download of url under key. A url that cannot be fetched
    // raises NoImage(key) before this returns.
    void DownloadFile(const QString &url, int cacheMode, const QString &key);

    QStringList PendingDownloads() const;
    // The body of the download that completed last.
    const QByteArray &PageBuffer() const { return m_pageBuffer; }

Q_SIGNALS:
    // The bytes exactly as received (also in PageBuffer).
    void FileReady(const QString &id, const QByteArray &bytes);
    void NoImage(const QString &id);
    // bytesMax is -1 while the size is not known.
    void Progress(const QString &id, qint32 bytesMax, qint32 bytesDone);

private:
    QNetworkAccessManager &m_manager;
    QByteArray m_pageBuffer;
    QHash<QString, QPointer<Fetch>> m_pending;
};

} // namespace tarvik
