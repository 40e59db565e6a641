#pragma once

// Whether an element matches a selector, within the sheet's budget of
// compound tests, and the facts of an element that selectors read.

#include "HtmlStyle.h"

#include <cstddef>
#include <gumbo.h>
#include <string_view>

namespace tarvik::css
{

// The element's tag name: gumbo's lower-case one, or as the page wrote a tag
// gumbo does not know.
std::string_view tagName(const GumboNode *node);

// The attribute's value, or nullptr when the element has no such attribute.
const char *attributeValue(const GumboNode *node, const char *name);

// tests counts the compounds tested, for the sheet's budget
// (StyleSheet::kMaxSelectorTests): once it is spent, every test fails.
bool matchesSelector(const GumboNode *element, const StyleSheet::Selector &s, bool quirks,
                     std::size_t &tests);

} // namespace tarvik::css
