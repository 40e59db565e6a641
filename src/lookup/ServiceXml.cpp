#include "ServiceXml.h"

#include "ServiceAnswer.h"

#include <QXmlStreamReader>

namespace tarvik
{

namespace
{

// Far more than any record of a callbook holds: an answer that goes on is
// not one.
constexpr int kMaxElements = 2000;
constexpr int kMaxDepth = 16;
constexpr qsizetype kMaxText = 64 * 1024;
// A record's elements carry a namespace and a version at most. The XML
// reader compares each attribute of an element with every one before it,
// so thousands on one element would hold the program up for seconds.
constexpr int kMaxAttributes = 32;

qsizetype endOf(QByteArrayView xml, qsizetype from, QByteArrayView closing)
{
    const qsizetype at = xml.indexOf(closing, from);
    return at < 0 ? -1 : at + closing.size();
}

// One pass over the bytes, before the XML reader sees them: every start tag
// within kMaxAttributes, and no document type (whose declarations can add
// attributes and entities the services never send). Comments, character
// data sections and processing instructions are stepped over whole, quoted
// values too; what is left between '<' and '>' of a tag holds one '=' per
// attribute.
bool tagsWithinBounds(QByteArrayView xml)
{
    qsizetype i = 0;
    const qsizetype n = xml.size();
    while (i < n) {
        const qsizetype open = xml.indexOf('<', i);
        if (open < 0)
            return true;
        const QByteArrayView rest = xml.sliced(open);
        if (rest.startsWith("<!--")) {
            i = endOf(xml, open + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = endOf(xml, open + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = endOf(xml, open + 2, "?>");
        } else if (rest.startsWith("<!")) {
            return false;
        } else {
            int attributes = 0;
            char quote = 0;
            qsizetype j = open + 1;
            for (; j < n; ++j) {
                const char c = xml[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > kMaxAttributes)
                        return false;
                } else if (c == '>') {
                    break;
                }
            }
            i = j + 1;
        }
        if (i <= 0)
            return true; // unclosed to the end: the reader says it is broken
    }
    return true;
}

} // namespace

std::optional<ServiceXmlFields> readServiceXml(const QByteArray &xml, QStringView root)
{
    if (xml.size() > kMaxServiceAnswerBytes || !tagsWithinBounds(xml))
        return std::nullopt;
    QXmlStreamReader reader(xml);
    ServiceXmlFields fields;
    QStringList path;
    QString text;
    int elements = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Attributes are bounded by tagsWithinBounds: counted here, the
            // reader would have paid for them already.
            if (++elements > kMaxElements || path.size() >= kMaxDepth)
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
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        default:
            break;
        }
    }
    if (reader.hasError() || !rootSeen)
        return std::nullopt;
    return fields;
}

} // namespace tarvik
