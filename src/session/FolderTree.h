#pragma once

// Removal of a whole folder, as shutdown does with the obsolete "Maps" folder
// beside the program.

#include <QString>

namespace tarvik
{

// A file of this name in the program folder marks a developer's working tree:
// removeFolderTree then removes nothing, so folders kept there survive.
inline constexpr char kDevelopmentMarkerFileName[] = "tarvik-development-tree";

// True when the development marker file lies in programFolder.
bool developmentMarkerPresent(const QString &programFolder);

// Deletes folder with everything in it, read-only entries and hidden ones
// included, unless the development marker lies in programFolder. Symbolic
// links are removed, never followed: their targets are left alone, and a
// folder path that is itself a link loses only the link. A plain file at the
// path is not a folder and is left alone. Failures are skipped; the result
// says whether the folder is gone (true also when there was none).
bool removeFolderTree(const QString &folder, const QString &programFolder);

} // namespace tarvik
