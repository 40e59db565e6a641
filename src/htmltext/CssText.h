#pragma once

// CSS text below the level of rules, as every part of the page's style reads
// it: identifier characters, strings, comments and bracketed blocks.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::css
{

inline bool isIdentChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Skips a string starting at s[i] (a quote); returns the index after it.
size_t skipString(std::string_view s, size_t i);

// The index of the first of the given characters outside any bracketed
// block at or after from, or npos. A block ends only at its own kind of
// closing bracket, as CSS reads them.
size_t findTopLevel(std::string_view s, size_t from, std::string_view stops);

// The end (index after the closing brace) of a block whose opening brace is
// at open; the whole rest when it is never closed.
size_t blockEnd(std::string_view s, size_t open);

// The text with each comment replaced by a space (strings kept as they are).
std::string withoutComments(std::string_view s);

// The white-space separated words of s.
std::vector<std::string_view> words(std::string_view s);

} // namespace tarvik::css
