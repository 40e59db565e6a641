#pragma once

// The box an element makes, as far as the text depends on it: the browsers'
// default style sheet for each element, and the box of a display value the
// page's own style gives.

#include "HtmlStyle.h"

#include <gumbo.h>

namespace tarvik
{

// How an element takes part in the text, as the browsers' default style
// sheet lays it out.
enum class Box : unsigned char {
    Hidden,    // not rendered: nothing from it or its contents
    Inline,    // contents flow in the surrounding line
    Block,     // a required line break before and after
    Paragraph, // two required line breaks before and after
    Atomic,    // an inline box of its own (inline-block): its contents start a fresh line context
    Replaced,  // an inline box without text (img, input)
    Break,     // br
    Table,
    RowGroup,
    Row,
    Cell,
    Select,
    Contents, // display: contents, no box of its own
};

// The box the browsers' default style sheet gives the element.
Box defaultBox(const GumboNode *node);

// Elements whose white space the default style sheet keeps (white-space: pre).
bool hasDefaultPre(GumboTag tag);

// The display value that stands for a default box in the cascade.
css::Display defaultDisplay(Box box);

// The box of a display value; flex is set for flex and grid containers,
// whose children are blocks.
Box boxOfDisplay(css::Display d, bool &flex);

} // namespace tarvik
