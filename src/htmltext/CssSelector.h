#pragma once

// A selector as the style sheet keeps it: compounds joined by combinators,
// each compound the tests it makes of one element (tag, id, classes,
// attributes, pseudo-classes).

#include "HtmlStyle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::css
{

struct AttrTest {
    std::string name;
    char op = 0; // 0 present, '=', '~', '|', '^', '$', '*'
    std::string value;
    bool noCase = false;
};

enum class Pseudo : std::uint8_t {
    Never,
    FirstChild,
    LastChild,
    OnlyChild,
    FirstOfType,
    LastOfType,
    OnlyOfType,
    Root,
    Empty,
    Link,
    Disabled,
    Enabled,
    Checked,
    NthChild,
    NthLastChild,
    NthOfType,
    NthLastOfType,
    Not,
    Is,
};

// Compound holds its pseudo-classes and a pseudo-class holds compounds; a
// compound is whole before the vector in PseudoTest needs it (clang asks).
struct PseudoTest;

struct Compound {
    std::string tag; // lower case; empty for any
    std::string id;
    std::vector<std::string> classes;
    std::vector<AttrTest> attrs;
    std::vector<PseudoTest> pseudos;
};

struct PseudoTest {
    explicit PseudoTest(Pseudo k) : kind(k) {}
    Pseudo kind;
    int a = 0;
    int b = 0;
    std::vector<Compound> args; // :not(), :is(), :where()
};

struct StyleSheet::Selector {
    // parts[0] is the subject; combinators[i] joins parts[i] to parts[i + 1]
    // (the part to its left in the text).
    std::vector<Compound> parts;
    std::vector<char> combinators;
    std::uint32_t specificity = 0;
    std::uint32_t order = 0;
    const Rule *rule = nullptr;
};

// Parses one selector of a list into sel. False for a selector the browser
// rejects (which drops the whole rule); matchesElements false for a
// pseudo-element selector.
bool parseSelector(std::string_view text, StyleSheet::Selector &sel, bool &matchesElements);

// Whether the browser accepts the selector (@supports selector(...)).
bool selectorIsValid(std::string_view text);

// A compound's share of its selector's specificity: ids << 20, classes,
// attributes and pseudo-classes << 10, tags.
std::uint32_t specificityOf(const Compound &c);

} // namespace tarvik::css
