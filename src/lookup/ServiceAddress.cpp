/*
 * Builds the request address of a data service and gives the agent name sent with it.
 */
#include "ServiceAddress.h"

namespace tarvik
{

QUrl serviceAddress(const QString &host, const QString &path,
                    std::initializer_list<std::pair<const char *, QString>> fields, QChar separator)
{
    if (host.isEmpty())
        return {};
    QUrl url(host + path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    QString query;
    for (const auto &[name, value] : fields) {
        if (!query.isEmpty())
            query += separator;
        // "a;b" becomes "a%3Bb"; the names go in unencoded.
        query += QLatin1String(name) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString serviceAgent()
{
    return QStringLiteral("Tarvik");
}

} // namespace tarvik
