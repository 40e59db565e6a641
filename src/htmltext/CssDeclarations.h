#pragma once

// One declaration ("display: none !important") read into the declared values
// of HtmlStyle.h; parseDeclarations there reads a whole block with it.

#include "HtmlStyle.h"

#include <string_view>

namespace tarvik::css
{

// Sets the property in important when the value ends in "!important", else
// in normal; a property not kept here, or a value not read here, changes
// neither.
void parseDeclaration(std::string_view decl, Declarations &normal, Declarations &important);

} // namespace tarvik::css
