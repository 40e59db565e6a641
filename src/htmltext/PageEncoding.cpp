/*
 * Finds out which encoding a page's bytes are in and turns them into a QString. decodePage asks
 * detectPageEncoding for a canonical name and a mark length, cuts the mark off and picks a decoder
 * by that name. Charset names from the header and from <meta> tags both pass through
 * encodingForLabel, so the later steps compare canonical spellings only. The two <meta> searches
 * share scanForMeta, which walks the tags and hands each <meta> to metaCharset through a
 * PrescanReader. An empty QByteArray means "nothing found" throughout and makes detection try its
 * next source.
 */
#include "PageEncoding.h"

#include "Ascii.h"
#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvik
{

namespace
{

// Limits prescanMetaCharset only; headMetaCharset reads the body from its first byte again,
// without this limit.
constexpr qsizetype kPrescanLength = 1024;

// Labels are stored in lower case, because encodingForLabel lower-cases its input before the
// lookup. A new entry must go in its byte-order place: "iso_8859-15" stands before
// "iso_8859-1:1987" since '5' sorts before ':'.
struct Label {
    std::string_view label;
    const char *name;
};

// Every label of the browsers' encoding table, sorted by label, with the
// canonical name it stands for.
constexpr std::array kLabels = std::to_array<Label>({
    {"866", "IBM866"},
    {"ansi_x3.4-1968", "windows-1252"},
    {"arabic", "ISO-8859-6"},
    {"ascii", "windows-1252"},
    {"asmo-708", "ISO-8859-6"},
    {"big5", "Big5"},
    {"big5-hkscs", "Big5"},
    {"chinese", "GBK"},
    {"cn-big5", "Big5"},
    {"cp1250", "windows-1250"},
    {"cp1251", "windows-1251"},
    {"cp1252", "windows-1252"},
    {"cp1253", "windows-1253"},
    {"cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"cp819", "windows-1252"},
    {"cp866", "IBM866"},
    {"csbig5", "Big5"},
    {"cseuckr", "EUC-KR"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"csgb2312", "GBK"},
    {"csibm866", "IBM866"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"csiso2022kr", "replacement"},
    {"csiso58gb231280", "GBK"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csiso88598e", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"},
    {"csisolatin1", "windows-1252"},
    {"csisolatin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"csisolatin5", "windows-1254"},
    {"csisolatin6", "ISO-8859-10"},
    {"csisolatin9", "ISO-8859-15"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"csisolatingreek", "ISO-8859-7"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"cskoi8r", "KOI8-R"},
    {"csksc56011987", "EUC-KR"},
    {"csmacintosh", "macintosh"},
    {"csshiftjis", "Shift_JIS"},
    {"csunicode", "UTF-16LE"},
    {"cyrillic", "ISO-8859-5"},
    {"dos-874", "windows-874"},
    {"ecma-114", "ISO-8859-6"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"euc-jp", "EUC-JP"},
    {"euc-kr", "EUC-KR"},
    {"gb18030", "gb18030"},
    {"gb2312", "GBK"},
    {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"},
    {"gbk", "GBK"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"hebrew", "ISO-8859-8"},
    {"hz-gb-2312", "replacement"},
    {"ibm819", "windows-1252"},
    {"ibm866", "IBM866"},
    {"iso-10646-ucs-2", "UTF-16LE"},
    {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"iso-2022-kr", "replacement"},
    {"iso-8859-1", "windows-1252"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-11", "windows-874"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8-I"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-100", "windows-1252"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso-ir-148", "windows-1254"},
    {"iso-ir-149", "EUC-KR"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso-ir-58", "GBK"},
    {"iso8859-1", "windows-1252"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso8859-11", "windows-874"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso8859-9", "windows-1254"},
    {"iso88591", "windows-1252"},
    {"iso885910", "ISO-8859-10"},
    {"iso885911", "windows-874"},
    {"iso885913", "ISO-8859-13"},
    {"iso885914", "ISO-8859-14"},
    {"iso885915", "ISO-8859-15"},
    {"iso88592", "ISO-8859-2"},
    {"iso88593", "ISO-8859-3"},
    {"iso88594", "ISO-8859-4"},
    {"iso88595", "ISO-8859-5"},
    {"iso88596", "ISO-8859-6"},
    {"iso88597", "ISO-8859-7"},
    {"iso88598", "ISO-8859-8"},
    {"iso88599", "windows-1254"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-15", "ISO-8859-15"},
    {"iso_8859-1:1987", "windows-1252"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"iso_8859-9", "windows-1254"},
    {"iso_8859-9:1989", "windows-1254"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"koi8_r", "KOI8-R"},
    {"korean", "EUC-KR"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"ks_c_5601-1989", "EUC-KR"},
    {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"},
    {"l1", "windows-1252"},
    {"l2", "ISO-8859-2"},
    {"l3", "ISO-8859-3"},
    {"l4", "ISO-8859-4"},
    {"l5", "windows-1254"},
    {"l6", "ISO-8859-10"},
    {"l9", "ISO-8859-15"},
    {"latin1", "windows-1252"},
    {"latin2", "ISO-8859-2"},
    {"latin3", "ISO-8859-3"},
    {"latin4", "ISO-8859-4"},
    {"latin5", "windows-1254"},
    {"latin6", "ISO-8859-10"},
    {"logical", "ISO-8859-8-I"},
    {"mac", "macintosh"},
    {"macintosh", "macintosh"},
    {"ms932", "Shift_JIS"},
    {"ms_kanji", "Shift_JIS"},
    {"replacement", "replacement"},
    {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"},
    {"sjis", "Shift_JIS"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"tis-620", "windows-874"},
    {"ucs-2", "UTF-16LE"},
    {"unicode", "UTF-16LE"},
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"unicodefeff", "UTF-16LE"},
    {"unicodefffe", "UTF-16BE"},
    {"us-ascii", "windows-1252"},
    {"utf-16", "UTF-16LE"},
    {"utf-16be", "UTF-16BE"},
    {"utf-16le", "UTF-16LE"},
    {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"},
    {"visual", "ISO-8859-8"},
    {"windows-1250", "windows-1250"},
    {"windows-1251", "windows-1251"},
    {"windows-1252", "windows-1252"},
    {"windows-1253", "windows-1253"},
    {"windows-1254", "windows-1254"},
    {"windows-1255", "windows-1255"},
    {"windows-1256", "windows-1256"},
    {"windows-1257", "windows-1257"},
    {"windows-1258", "windows-1258"},
    {"windows-31j", "Shift_JIS"},
    {"windows-874", "windows-874"},
    {"windows-949", "EUC-KR"},
    {"x-cp1250", "windows-1250"},
    {"x-cp1251", "windows-1251"},
    {"x-cp1252", "windows-1252"},
    {"x-cp1253", "windows-1253"},
    {"x-cp1254", "windows-1254"},
    {"x-cp1255", "windows-1255"},
    {"x-cp1256", "windows-1256"},
    {"x-cp1257", "windows-1257"},
    {"x-cp1258", "windows-1258"},
    {"x-euc-jp", "EUC-JP"},
    {"x-gbk", "GBK"},
    {"x-mac-cyrillic", "x-mac-cyrillic"},
    {"x-mac-roman", "macintosh"},
    {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"x-sjis", "Shift_JIS"},
    {"x-unicode20utf8", "UTF-8"},
    {"x-user-defined", "x-user-defined"},
    {"x-x-big5", "Big5"},
});

// The converter names that select the browsers' variant of an encoding where
// the canonical name alone would give a different table.
const char *decoderName(const QByteArray &name)
{
    if (name == "Shift_JIS")
        return "windows-31j";
    if (name == "EUC-KR")
        return "windows-949";
    if (name == "Big5")
        return "Big5-HKSCS";
    // The two names share one byte table and differ only in whether the text is stored in logical
    // or visual order, so one converter serves both.
    if (name == "ISO-8859-8-I")
        return "ISO-8859-8";
    // The pointer leads into the caller's QByteArray, which must stay alive and unchanged while
    // the result is used.
    return name.constData();
}

// The same bytes, for the ASCII helpers.
std::string_view stdView(QByteArrayView s)
{
    // Nothing is copied, so the result is valid only as long as the bytes behind the argument.
    return {s.data(), size_t(s.size())};
}

// The charset a <meta content="..."> names, as a browser extracts it.
QByteArray charsetFromMetaContent(QByteArrayView content)
{
    qsizetype pos = 0;
    const qsizetype n = content.size();
    // Each turn tries one occurrence of "charset" and goes on behind it if no '=' follows. In
    // "charset; charset=utf-8" the first match at 0 meets ';' at 7, so the search resumes there
    // and finds the second at 9.
    for (;;) {
        qsizetype at = -1;
        // 7 is the length of "charset"; the bound keeps a match from running past the end.
        for (qsizetype i = pos; i + 7 <= n; ++i) {
            if (ascii::startsWithIgnoringCase(stdView(content.sliced(i)), "charset")) {
                at = i;
                break;
            }
        }
        if (at < 0)
            return {};
        pos = at + 7;
        while (pos < n && ascii::isSpace(content[pos]))
            ++pos;
        if (pos >= n || content[pos] != '=')
            continue;
        ++pos;
        while (pos < n && ascii::isSpace(content[pos]))
            ++pos;
        if (pos >= n)
            return {};
        const char c = content[pos];
        if (c == '"' || c == '\'') {
            // A quoted value needs its closing quote; without one the whole attribute yields no
            // charset, and no later "charset" is tried.
            const qsizetype end = content.indexOf(c, pos + 1);
            if (end < 0)
                return {};
            return encodingForLabel(content.sliced(pos + 1, end - pos - 1));
        }
        // An unquoted value ends at white space or ';', so "charset=utf-8; x" gives "utf-8".
        // Quotes inside it are not special.
        qsizetype end = pos;
        while (end < n && !ascii::isSpace(content[end]) && content[end] != ';')
            ++end;
        return encodingForLabel(content.sliced(pos, end - pos));
    }
}

// The attribute reader of the browsers' prescan: names and values are
// lower-cased, quotes optional.
class PrescanReader
{
public:
    // Keeps a view, not a copy: the bytes must outlive the reader. Positions are offsets into this
    // view, which lets scanForMeta exchange them with its own.
    explicit PrescanReader(QByteArrayView bytes) : m_s(bytes) {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype p) { m_pos = p; }
    char at(qsizetype i) const { return i < m_s.size() ? m_s[i] : '\0'; }

    // False when there is no further attribute in this tag.
    bool nextAttribute(QByteArray &name, QByteArray &value)
    {
        // Both outputs are reset on each call, so a caller can reuse the same two arrays and an
        // attribute without a value reports an empty one.
        name.clear();
        value.clear();
        while (!atEnd() && (ascii::isSpace(cur()) || cur() == '/'))
            ++m_pos;
        if (atEnd() || cur() == '>')
            return false;
        for (;;) {
            // Input that ends inside an attribute still reports what was read; the next call then
            // returns false.
            if (atEnd())
                return true;
            const char c = cur();
            // A '=' before any name character is taken as part of the name. This also means each
            // successful call consumes at least one byte, so loops over the attributes come to an
            // end.
            if (c == '=' && !name.isEmpty()) {
                ++m_pos;
                break;
            }
            if (ascii::isSpace(c)) {
                // White space may stand before the '=', as in "charset = utf-8". If something else
                // follows, the attribute has no value and the reader is left at the start of the
                // next one.
                while (!atEnd() && ascii::isSpace(cur()))
                    ++m_pos;
                if (atEnd() || cur() != '=')
                    return true;
                ++m_pos;
                break;
            }
            // The delimiter is not consumed: the next call skips a '/' and stops at a '>'.
            if (c == '/' || c == '>')
                return true;
            name.append(ascii::lower(c));
            ++m_pos;
        }
        while (!atEnd() && ascii::isSpace(cur()))
            ++m_pos;
        if (atEnd())
            return true;
        const char q = cur();
        if (q == '"' || q == '\'') {
            ++m_pos;
            while (!atEnd()) {
                const char c = cur();
                // Stepping on before the test consumes the closing quote too, so the next call
                // starts behind it. A '>' inside the quotes is ordinary text.
                ++m_pos;
                if (c == q)
                    return true;
                value.append(ascii::lower(c));
            }
            return true;
        }
        if (q == '>')
            return true;
        // A '/' does not end an unquoted value, so content=text/html is kept whole.
        while (!atEnd() && !ascii::isSpace(cur()) && cur() != '>') {
            value.append(ascii::lower(cur()));
            ++m_pos;
        }
        return true;
    }

private:
    // Requires !atEnd(), as there is no bounds check here.
    char cur() const { return m_s[m_pos]; }

    QByteArrayView m_s;
    qsizetype m_pos = 0;
};

// Reads the attributes of one <meta>, starting behind its tag name, and decides only after the
// last of them, so http-equiv may stand before or after content. On return the reader is at the
// tag's '>' or at the end of the bytes.
QByteArray metaCharset(PrescanReader &r)
{
    QByteArray name;
    QByteArray value;
    // Of attributes with the same name only the first counts.
    QList<QByteArray> seen;
    bool gotPragma = false;
    // Becomes 0 when the charset attribute decided, which stands on its own, and 1 when content
    // decided, which counts only together with http-equiv="content-type".
    int needPragma = -1; // unknown
    QByteArray charset;
    while (r.nextAttribute(name, value)) {
        if (seen.contains(name))
            continue;
        seen.append(name);
        if (name == "http-equiv") {
            if (value == "content-type")
                gotPragma = true;
        } else if (name == "content") {
            // A charset already found is not replaced by content, whereas the charset attribute
            // below replaces one found in content, even with an empty result when its label is
            // unknown.
            if (charset.isEmpty()) {
                charset = charsetFromMetaContent(value);
                if (!charset.isEmpty())
                    needPragma = 1;
            }
        } else if (name == "charset") {
            charset = encodingForLabel(value);
            needPragma = 0;
        }
    }
    // For example, content="text/html; charset=utf-8" alone leaves needPragma at 1 and gotPragma
    // false and is ignored; with http-equiv="content-type" in the same tag it gives "UTF-8".
    if (needPragma < 0 || (needPragma == 1 && !gotPragma) || charset.isEmpty())
        return {};
    // A page cannot declare itself UTF-16 in a byte-oriented <meta>.
    if (charset == "UTF-16LE" || charset == "UTF-16BE")
        return "UTF-8";
    // Because of this, decodePage can meet "x-user-defined" only through the Content-Type header.
    if (charset == "x-user-defined")
        return "windows-1252";
    return charset;
}

// Makes one UTF-16 unit of each byte. ASCII stays as it is and the upper half goes to the private
// use area: 0x80 becomes U+F780 and 0xFF becomes U+F7FF.
QString decodeUserDefined(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = b < 0x80 ? QChar(b) : QChar(char16_t(0xF780 + b - 0x80));
    }
    return out;
}

} // namespace

QByteArray encodingForLabel(QByteArrayView label)
{
    const QByteArrayView t = ascii::trimmed(stdView(label));
    // The limit matches the size of buf below and must be checked before the copy.
    if (t.isEmpty() || t.size() > 32)
        return {};
    char buf[32];
    for (qsizetype i = 0; i < t.size(); ++i)
        buf[i] = ascii::lower(t[i]);
    const std::string_view key(buf, size_t(t.size()));
    // The binary search relies on kLabels being sorted; an entry out of place could make other
    // labels unfindable too.
    const auto it =
        std::lower_bound(kLabels.begin(), kLabels.end(), key,
                         [](const Label &l, std::string_view k) { return l.label < k; });
    // lower_bound gives the first label not less than the key, which need not be equal: "utf-7"
    // lands on "utf-8" and has to be rejected here.
    if (it == kLabels.end() || it->label != key)
        return {};
    return QByteArray(it->name);
}

QByteArray charsetOfContentType(QByteArrayView contentType)
{
    // The media type before the first ';' is skipped. Without a ';' pos is -1, the loop does not
    // run and the result is empty.
    qsizetype pos = contentType.indexOf(';');
    while (pos >= 0 && pos < contentType.size()) {
        // Each turn begins with pos on the ';' that opens a parameter.
        ++pos;
        while (pos < contentType.size() && ascii::isSpace(contentType[pos]))
            ++pos;
        qsizetype nameEnd = pos;
        while (nameEnd < contentType.size() && contentType[nameEnd] != '=' &&
               contentType[nameEnd] != ';')
            ++nameEnd;
        const QByteArrayView name = contentType.sliced(pos, nameEnd - pos);
        if (nameEnd >= contentType.size())
            return {};
        // A parameter without '=' is passed over, and the ';' that ended it opens the next one.
        if (contentType[nameEnd] == ';') {
            pos = nameEnd;
            continue;
        }
        pos = nameEnd + 1;
        QByteArray value;
        if (pos < contentType.size() && contentType[pos] == '"') {
            ++pos;
            while (pos < contentType.size() && contentType[pos] != '"') {
                // In a quoted value a backslash makes the next character literal, so an escaped
                // quote does not end the value.
                if (contentType[pos] == '\\' && pos + 1 < contentType.size())
                    ++pos;
                value.append(contentType[pos]);
                ++pos;
            }
            // Anything between the closing quote and the next ';' is ignored. With no further ';'
            // pos turns -1 and ends the loop.
            pos = contentType.indexOf(';', pos);
        } else {
            const qsizetype end = contentType.indexOf(';', pos);
            value = QByteArrayView(ascii::trimmed(stdView(contentType.sliced(
                                       pos, (end < 0 ? contentType.size() : end) - pos))))
                        .toByteArray();
            pos = end;
        }
        // The first charset parameter wins, even with an empty value. The text is returned as
        // written; detectPageEncoding looks it up in the label table.
        if (name.compare("charset", Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

namespace
{

// Elements that may stand in a page's head: a browser's search for a late
// <meta> ends at the first other element.
bool isHeadElement(QByteArrayView name)
{
    for (const char *n : {"html", "head", "meta", "link", "title", "style", "script", "noscript",
                          "base", "basefont", "bgsound", "template", "object", "param"}) {
        if (name == n)
            return true;
    }
    return false;
}

// Elements whose contents are text, not markup: a <meta> written in a script
// is no declaration.
bool isRawText(QByteArrayView name)
{
    for (const char *n : {"script", "style", "title", "textarea", "xmp", "iframe", "noembed",
                          "noframes", "noscript"}) {
        if (name == n)
            return true;
    }
    return false;
}

// Returns -1 when there is no match. A start beyond the end is allowed and finds nothing, which
// scanForMeta needs because its position can be one past the end after an unfinished tag.
qsizetype indexOfNoCase(QByteArrayView s, std::string_view what, qsizetype from)
{
    for (qsizetype i = from; i + qsizetype(what.size()) <= s.size(); ++i) {
        if (ascii::startsWithIgnoringCase(stdView(s.sliced(i)), what))
            return i;
    }
    return -1;
}

// The browsers' prescan. With headOnly it goes on past the first 1024 bytes
// to the end of the head, skipping the text of scripts and styles.
QByteArray scanForMeta(QByteArrayView s, bool headOnly)
{
    // The reader works on the same bytes as pos. Whenever it is used, pos is handed over with
    // setPos and taken back from r.pos().
    PrescanReader r(s);
    qsizetype pos = 0;
    const qsizetype n = s.size();
    while (pos < n) {
        // Only markup matters: go from "<" to "<".
        pos = s.indexOf('<', pos);
        if (pos < 0)
            return {};
        if (s.sliced(pos).startsWith("<!--")) {
            // Searching from pos + 2 lets the opening dashes serve as the closing ones, so "<!-->"
            // is a complete comment.
            const qsizetype end = s.indexOf("-->", pos + 2);
            if (end < 0)
                return {};
            pos = end + 3;
            continue;
        }
        // The character after the name must be white space or '/', otherwise "<metadata" would
        // pass for a <meta>.
        if (ascii::startsWithIgnoringCase(stdView(s.sliced(pos)), "<meta") && pos + 5 < n &&
            (ascii::isSpace(s[pos + 5]) || s[pos + 5] == '/')) {
            r.setPos(pos + 5);
            const QByteArray charset = metaCharset(r);
            if (!charset.isEmpty())
                return charset;
            // A <meta> without a usable charset does not end the search. The reader stopped on
            // '>', so one more step leaves the tag.
            pos = r.pos() + 1;
            continue;
        }
        const bool endTag = pos + 2 < n && s[pos + 1] == '/' && ascii::isAlpha(s[pos + 2]);
        if (s[pos] == '<' && pos + 1 < n && (ascii::isAlpha(s[pos + 1]) || endTag)) {
            qsizetype p = pos + 1;
            // For an end tag the '/' stops this loop at once and tag stays empty, which is
            // harmless since tag is read for start tags only.
            while (p < n && !ascii::isSpace(s[p]) && s[p] != '>' && s[p] != '/')
                ++p;
            QByteArray tag = s.sliced(pos + 1, p - pos - 1).toByteArray().toLower();
            while (p < n && !ascii::isSpace(s[p]) && s[p] != '>')
                ++p;
            r.setPos(p);
            QByteArray name;
            QByteArray value;
            // The attributes are read just to find the real end of the tag: in <link title="a>b">
            // the first '>' belongs to a value.
            while (r.nextAttribute(name, value)) {
            }
            pos = r.pos() + 1;
            if (headOnly && !endTag) {
                // The first start tag that cannot stand in a head ends the search, so a <meta> in
                // the body is not considered. End tags such as </head> do not end it.
                if (!isHeadElement(tag))
                    return {};
                if (isRawText(tag)) {
                    // Jumps to the matching end tag, which the next turn reads like any other tag.
                    // Without the jump, a "<p>" in a script's string would end the search.
                    const qsizetype close = indexOfNoCase(s, "</" + tag.toStdString(), pos);
                    if (close < 0)
                        return {};
                    pos = close;
                }
            }
            continue;
        }
        if (s[pos] == '<' && pos + 1 < n &&
            (s[pos + 1] == '!' || s[pos + 1] == '/' || s[pos + 1] == '?')) {
            // Covers the doctype, processing instructions and a "</" not followed by a letter;
            // these have no attributes to read, so the next '>' ends them.
            const qsizetype end = s.indexOf('>', pos + 2);
            if (end < 0)
                return {};
            pos = end + 1;
            continue;
        }
        // A '<' that opens nothing, as in "a < b", is plain text.
        ++pos;
    }
    return {};
}

} // namespace

QByteArray prescanMetaCharset(QByteArrayView body)
{
    // A tag split by the cut is read as far as it goes, because the reader reports an unfinished
    // attribute at the end of its bytes.
    return scanForMeta(body.first(std::min(body.size(), kPrescanLength)), false);
}

QByteArray headMetaCharset(QByteArrayView body)
{
    return scanForMeta(body, true);
}

// Copies complete sequences and tracks the current one with four values: the continuation bytes
// needed, those seen, and the range the next byte must lie in. A sequence is appended only once
// its last byte has been accepted, so no broken part reaches the output.
QByteArray toValidUtf8(QByteArrayView bytes)
{
    QByteArray out;
    // Only a starting capacity: a bad byte turns into three, so the output can outgrow the input.
    out.reserve(bytes.size() + 16);
    const char *kReplacement = "\xEF\xBF\xBD";
    int needed = 0;
    int seen = 0;
    unsigned char lowerBound = 0x80;
    unsigned char upperBound = 0xBF;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            start = i;
            if (b <= 0x7F) {
                out.append(char(b));
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                // The range of the second byte is narrowed after some lead bytes: 0xE0 needs 0xA0
                // or more to rule out overlong forms, and 0xED at most 0x9F to rule out
                // surrogates.
                lowerBound = b == 0xE0 ? 0xA0 : 0x80;
                upperBound = b == 0xED ? 0x9F : 0xBF;
                needed = 2;
            } else if (b >= 0xF0 && b <= 0xF4) {
                // Likewise 0xF0 needs 0x90 or more against overlong forms, and 0xF4 at most 0x8F
                // to stay within U+10FFFF.
                lowerBound = b == 0xF0 ? 0x90 : 0x80;
                upperBound = b == 0xF4 ? 0x8F : 0xBF;
                needed = 3;
            } else {
                // Bytes that cannot begin a sequence: stray continuation bytes, 0xC0, 0xC1 and
                // everything from 0xF5 up.
                out.append(kReplacement);
            }
            continue;
        }
        if (b < lowerBound || b > upperBound) {
            // The sequence so far is one error; this byte starts afresh.
            needed = seen = 0;
            lowerBound = 0x80;
            upperBound = 0xBF;
            out.append(kReplacement);
            // Makes the loop read this byte again, now as a possible first byte since needed is 0.
            // E2 82 41 thus gives one U+FFFD and then "A".
            --i;
            continue;
        }
        // Only the second byte can have a narrowed range; later ones accept the full 0x80 to 0xBF.
        lowerBound = 0x80;
        upperBound = 0xBF;
        if (++seen == needed) {
            out.append(bytes.sliced(start, i - start + 1));
            needed = seen = 0;
        }
    }
    // Input that ends within a sequence gives one U+FFFD for the whole unfinished part.
    if (needed)
        out.append(kReplacement);
    return out;
}

PageEncoding detectPageEncoding(QByteArrayView body, QByteArrayView contentTypeHeader)
{
    // A byte-order mark outranks even the Content-Type header, so it is tested first.
    if (body.startsWith("\xEF\xBB\xBF"))
        return {"UTF-8", 3};
    if (body.startsWith("\xFE\xFF"))
        return {"UTF-16BE", 2};
    if (body.startsWith("\xFF\xFE"))
        return {"UTF-16LE", 2};
    // A missing header charset and an unknown label both come out empty here and let the <meta>
    // searches run.
    QByteArray name = encodingForLabel(charsetOfContentType(contentTypeHeader));
    if (name.isEmpty())
        name = prescanMetaCharset(body);
    if (name.isEmpty())
        name = headMetaCharset(body);
    if (name.isEmpty())
        name = "windows-1252";
    return {name, 0};
}

QString decodePage(QByteArrayView body, QByteArrayView contentTypeHeader)
{
    const PageEncoding enc = detectPageEncoding(body, contentTypeHeader);
    const QByteArrayView bytes = body.sliced(enc.bomLength);
    // Labels that map to "replacement" are read as Windows-1252 here.
    if (enc.name == "windows-1252" || enc.name == "replacement")
        return decodeWindows1252(bytes);
    if (enc.name == "x-user-defined")
        return decodeUserDefined(bytes);
    // Valid input skips the rewriting; for the rest toValidUtf8 decides how many U+FFFD appear,
    // before Qt sees the bytes.
    if (enc.name == "UTF-8")
        return QString::fromUtf8(bytes.isValidUtf8() ? bytes.toByteArray() : toValidUtf8(bytes));
    // Stateless makes an incomplete sequence at the end an error instead of something kept for a
    // further call.
    QStringDecoder decoder(decoderName(enc.name), QStringConverter::Flag::Stateless);
    // Which converters exist depends on the Qt build; a missing one falls back to Windows-1252.
    if (!decoder.isValid())
        return decodeWindows1252(bytes);
    // A browser drops a lone byte at the end of a UTF-16 page without a mark.
    if (enc.name.startsWith("UTF-16") && bytes.size() % 2 == 1)
        return decoder.decode(bytes.chopped(1));
    return decoder.decode(bytes);
}

} // namespace tarvik
