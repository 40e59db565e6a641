#pragma once

// The small XML answers of the data services, read flat: each element two
// levels below the root is kept under "parent/child" with its text, each
// element one level below under its own name (with an empty text). Names
// are taken without their namespace; the first of a repeated element wins.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tarvik
{

using ServiceXmlFields = QHash<QString, QString>;

// Nothing when the text is not well-formed XML whose root element is named
// root (compared without letter case), or when it is more than an answer
// can be: over kMaxServiceAnswerBytes, a document type, an element with
// dozens of attributes, nesting or elements beyond any record's.
std::optional<ServiceXmlFields> readServiceXml(const QByteArray &xml, QStringView root);

} // namespace tarvik
