/*
 * Scans CSS text character by character without building tokens. Strings are stepped over by one
 * shared routine, so that brackets, separators and comment marks inside quotes are not taken for
 * structure; the two bracket scanners also step over backslash escapes and keep a stack of the
 * closing brackets they wait for. Results are indices or views into the caller's text, except for
 * the comment-free copy.
 */
#include "CssText.h"

#include "Ascii.h"

#include <algorithm>

namespace tarvik::css
{

size_t skipString(std::string_view s, size_t i)
{
    const char q = s[i++];
    while (i < s.size() && s[i] != q) {
        // A backslash takes the next character with it, so an escaped quote or line break does not
        // end the string. A bare line break does, and its own index is returned so that the caller
        // reads it again.
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '\n')
            return i;
        ++i;
    }
    // A backslash as the very last character leaves i one past the size, hence the clamp.
    return std::min(i + 1, s.size());
}

namespace
{

// The closing bracket of an opening one, or 0.
char closerOf(char c)
{
    return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : '\0';
}

} // namespace

size_t findTopLevel(std::string_view s, size_t from, std::string_view stops)
{
    std::string open;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            // One less, because the loop's increment follows.
            i = skipString(s, i) - 1;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        // Tested before a bracket is pushed, so that "{" can itself be a stop. For "a(b,c),d" and
        // the stop "," the result is 6: the comma at 3 is met while ")" is still awaited.
        if (open.empty() && stops.find(c) != std::string_view::npos)
            return i;
        if (const char closer = closerOf(c))
            open.push_back(closer);
        else if (!open.empty() && c == open.back())
            open.pop_back();
    }
    return std::string_view::npos;
}

size_t blockEnd(std::string_view s, size_t open)
{
    std::string expected;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = skipString(s, i) - 1;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (const char closer = closerOf(c)) {
            expected.push_back(closer);
        } else if (!expected.empty() && c == expected.back()) {
            expected.pop_back();
            if (expected.empty())
                return i + 1;
        }
    }
    return s.size();
}

std::string withoutComments(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t end = skipString(s, i);
            out.append(s.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
            out.push_back(' ');
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::vector<std::string_view> words(std::string_view s)
{
    // The views point into s, so they are valid only as long as its text is.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && ascii::isSpace(s[i]))
            ++i;
        const size_t start = i;
        while (i < s.size() && !ascii::isSpace(s[i]))
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

} // namespace tarvik::css
