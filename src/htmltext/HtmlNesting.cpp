#include "HtmlNesting.h"

#include "Ascii.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace tarvik
{

namespace
{

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold others.
bool isVoid(std::string_view n)
{
    return oneOf(n, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                     "image", "img", "input", "keygen", "link", "meta", "param", "source", "track",
                     "wbr"});
}

// Elements whose content is text up to their own end tag.
bool isRawText(std::string_view n)
{
    return oneOf(n, {"iframe", "noembed", "noframes", "plaintext", "script", "style", "textarea",
                     "title", "xmp"});
}

// Elements a following sibling closes without an end tag; counting them
// would make a page of unclosed paragraphs or cells look deep.
bool isImpliedEnd(std::string_view n)
{
    return oneOf(n, {"caption", "colgroup", "dd", "dt", "li", "optgroup", "option", "p", "rb", "rp",
                     "rt", "rtc", "tbody", "td", "tfoot", "th", "thead", "tr"});
}

// Case-insensitive search for "</" + name from `from`; the end when absent.
qsizetype findEndTag(QByteArrayView s, qsizetype from, std::string_view name)
{
    for (qsizetype at = s.indexOf("</", from); at >= 0; at = s.indexOf("</", at + 2)) {
        if (at + 2 + qsizetype(name.size()) > s.size())
            break;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = ascii::lower(s[at + 2 + qsizetype(k)]) == name[k];
        if (same)
            return at;
    }
    return s.size();
}

// The end of the tag that starts at `at` (just past its ">"), quotes in
// attribute values respected.
qsizetype tagEnd(QByteArrayView s, qsizetype at)
{
    char quote = 0;
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a quote that starts a value opens one.
            if (s[i - 1] == '=' || (s[i - 1] == ' ' && i >= 2 && s[i - 2] == '='))
                quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return s.size();
}

} // namespace

QByteArray withNestingBounded(QByteArrayView s, int maxDepth)
{
    std::vector<std::string> open; // the elements counted as open, innermost last
    QByteArray out;
    qsizetype copied = 0; // s[0, copied) is in out once out is in use
    bool dropping = false;
    std::string name;

    for (qsizetype at = s.indexOf('<'); at >= 0 && at < s.size();) {
        if (s.sliced(at).startsWith("<!--")) {
            const qsizetype end = s.indexOf("-->", at + 4);
            at = end < 0 ? s.size() : s.indexOf('<', end + 3);
            continue;
        }
        const bool endTag = at + 1 < s.size() && s[at + 1] == '/';
        const qsizetype nameAt = at + (endTag ? 2 : 1);
        if (nameAt >= s.size() || !ascii::isAlpha(s[nameAt])) {
            // "<!DOCTYPE", "<?", a lone "<": no element.
            at = s.indexOf('<', at + 1);
            continue;
        }
        name.clear();
        qsizetype i = nameAt;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (ascii::isSpace(c) || c == '/' || c == '>')
                break;
            name.push_back(ascii::lower(c));
        }
        const qsizetype end = tagEnd(s, at);
        if (endTag) {
            const auto it = std::find(open.rbegin(), open.rend(), name);
            if (it != open.rend())
                open.erase(std::prev(it.base()), open.end());
        } else if (isRawText(name)) {
            const qsizetype close = findEndTag(s, end, name);
            at = s.indexOf('<', std::min(close + 2, s.size()));
            continue;
        } else if (!isVoid(name) && !isImpliedEnd(name) && s[end - 2] != '/') {
            if (int(open.size()) >= maxDepth) {
                // Left out: the text before it is copied, the tag is not.
                if (!dropping) {
                    out.reserve(s.size());
                    dropping = true;
                }
                out.append(s.sliced(copied, at - copied));
                copied = end;
            } else {
                open.push_back(name);
            }
        }
        at = end < s.size() ? s.indexOf('<', end) : s.size();
    }
    if (!dropping)
        return {};
    out.append(s.sliced(copied));
    return out;
}

} // namespace tarvik
