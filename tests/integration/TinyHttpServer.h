/*
 * Serves pages from a table filled by setPage(). Each new connection goes to serve(), which
 * collects bytes until the request's headers are complete, counts the path, then answers and
 * closes or leaves the connection hanging. All of it runs from signals, so the thread owning the
 * server must keep its event loop turning while a client waits.
 */
#pragma once

// A minimal HTTP/1.0 server on 127.0.0.1 for the tests of this folder: it
// answers GET by path with a fixed body, or takes the request and never
// answers (a stalled site).

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace tarvik::test
{

class TinyHttpServer : public QObject
{
public:
    struct Page {
        QByteArray body;
        QByteArray contentType = "text/html; charset=windows-1252";
        bool stall = false;
    };

    TinyHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // A second call for the same path replaces the page; requests already answered are not
    // affected.
    void setPage(const QByteArray &path, Page page) { m_pages.insert(path, std::move(page)); }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // Counts stalled and unknown paths too, and gives 0 for a path not asked for.
    int requests(const QByteArray &path) const { return m_requests.value(path); }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in several pieces, so each socket has its own buffer.
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            if (!buffer.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
            // "GET /x HTTP/1.0" gives "/x"; a line without a second word gives an empty path.
            const QByteArray path = words.value(1);
            // Ends the life of what the reference buffer points to, so buffer must not be used
            // below this line; path is a copy.
            m_buffers.remove(socket);
            ++m_requests[path];
            const auto page = m_pages.constFind(path);
            if (page != m_pages.constEnd() && page->stall)
                return; // keep the connection open, say nothing
            QByteArray answer;
            if (page == m_pages.constEnd()) {
                answer = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            } else {
                answer = "HTTP/1.0 200 OK\r\nContent-Type: " + page->contentType +
                         "\r\nContent-Length: " + QByteArray::number(page->body.size()) +
                         "\r\nConnection: close\r\n\r\n" + page->body;
            }
            socket->write(answer);
            // Closes only after the pending answer has been written; the disconnected signal then
            // deletes the socket.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QByteArray, Page> m_pages;
    QHash<QByteArray, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace tarvik::test
