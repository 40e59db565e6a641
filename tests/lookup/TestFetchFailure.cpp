// How a finished reply's error becomes the one line the operator reads: a
// connection that was never made says the callbook could not be reached,
// one that was made and then lost says it broke off. The replies are made
// here with the errors and statuses the network side gives, so the cases
// that no loopback server can bring about (no route to the network) are
// covered too.

#include "lookup/FetchFailure.h"
#include "support/TestMain.h"

#include <QNetworkReply>
#include <QNetworkRequest>

using namespace tarvik;

namespace
{

class EndedReply : public QNetworkReply
{
public:
    EndedReply(NetworkError error, int status)
    {
        setError(error, QString());
        if (status != 0)
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setFinished(true);
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

class TestFetchFailure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        using R = QNetworkReply;
        // clang-format off
        QTest::newRow("connection refused") << int(R::ConnectionRefusedError) << 0 << "eHam could not be reached";
        QTest::newRow("no such host") << int(R::HostNotFoundError) << 0 << "eHam could not be reached";
        QTest::newRow("no route to the network") << int(R::UnknownNetworkError) << 0 << "eHam could not be reached";
        QTest::newRow("temporary network failure") << int(R::TemporaryNetworkFailureError) << 0 << "eHam could not be reached";
        QTest::newRow("closed by the callbook") << int(R::RemoteHostClosedError) << 0 << "eHam broke off the connection";
        QTest::newRow("not HTTP") << int(R::ProtocolFailure) << 0 << "eHam broke off the connection";
        QTest::newRow("stalled") << int(R::OperationCanceledError) << 0 << "eHam did not answer in 20 s";
        QTest::newRow("status 500") << int(R::InternalServerError) << 500 << "eHam answered 500";
        QTest::newRow("no body") << int(R::NoError) << 200 << "eHam sent an empty page";
        // clang-format on
    }

    void lines()
    {
        QFETCH(int, error);
        QFETCH(int, status);
        const EndedReply reply(static_cast<QNetworkReply::NetworkError>(error), status);
        QTEST(failureText(QStringLiteral("eHam"), FetchFailure::fromReply(reply, 20'000)), "line");
    }
};

TARVIK_TEST_MAIN_CORE(TestFetchFailure)
#include "TestFetchFailure.moc"
