#pragma once

// The conditions of a sheet's at-rules: media query lists (@media and the
// media attribute of <style>), evaluated for a desktop screen of
// StyleSheet::kViewportWidth by kViewportHeight pixels, and @supports
// conditions, answered as a browser that knows the properties read here.

#include <string_view>

namespace tarvik::css
{

// Whether a comma-separated media query list matches; an empty list does.
bool mediaList(std::string_view list);

// Whether a @supports condition holds; depth counts the nested parentheses
// already entered (past 8 the condition is false).
bool supportsCondition(std::string_view cond, int depth = 0);

} // namespace tarvik::css
