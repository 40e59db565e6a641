#include "ServiceXml.h"

#include <QXmlStreamReader>

namespace tarvik
{

namespace
{

// Far more than any record of a callbook holds: an answer that goes on is
// not one.
constexpr int kMaxElements = 2000;
constexpr qsizetype kMaxText = 64 * 1024;

} // namespace

std::optional<ServiceXmlFields> readServiceXml(const QByteArray &xml, QStringView root)
{
    QXmlStreamReader reader(xml);
    ServiceXmlFields fields;
    QStringList path;
    QString text;
    int elements = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++elements > kMaxElements)
                return std::nullopt;
            if (path.isEmpty()) {
                if (rootSeen || reader.name().compare(root, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                rootSeen = true;
            }
            path.append(reader.name().toString());
            text.clear();
            if (path.size() == 2 && !fields.contains(path[1]))
                fields.insert(path[1], QString());
            break;
        case QXmlStreamReader::Characters:
            if (text.size() + reader.text().size() > kMaxText)
                return std::nullopt;
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            if (path.size() == 3) {
                const QString key = path[1] + u'/' + path[2];
                if (!fields.contains(key))
                    fields.insert(key, text);
            }
            path.removeLast();
            text.clear();
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError() || !rootSeen)
        return std::nullopt;
    return fields;
}

} // namespace tarvik
