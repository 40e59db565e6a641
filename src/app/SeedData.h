#pragma once

// The data folder at start-up: created on a fresh machine and completed from
// the shipped seed data, never overwriting what the operator has there.

#include <QString>

namespace tarvik
{

// Creates dataFolder (with its parents) when it is missing; false when it
// cannot be made.
bool ensureDataFolder(const QString &dataFolder);

// Copies every file of seedFolder's "Maps" and "Languages" folders that the
// data folder does not yet hold into the folder of the same name there,
// creating the folders as needed. Files already present are left as they are,
// whatever their content. Returns the number of files copied; failures are
// skipped.
int copySeedData(const QString &seedFolder, const QString &dataFolder);

// Creates "Images" and then "Images/Thumbs" in the data folder, each only when
// missing.
void createPictureFolders(const QString &dataFolder);

} // namespace tarvik
