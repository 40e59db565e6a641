#pragma once

// The data folder at start-up: created on a fresh machine and completed from
// the shipped seed data, never overwriting what the operator has there.

#include <QString>

namespace tarvik
{

// Creates dataFolder (with its parents) when it is missing; false when it
// cannot be made.
bool ensureDataFolder(const QString &dataFolder);

// Creates the data folder's "Maps" and "Languages" folders from the folders of
// the same name in seedFolder, each only when the data folder does not have
// it yet, so the operator's files there are never replaced and a file they
// removed does not come back. Returns the number of files copied; failures
// are skipped.
int copySeedData(const QString &seedFolder, const QString &dataFolder);

// Creates "Images" and then "Images/Thumbs" in the data folder, each only when
// missing.
void createPictureFolders(const QString &dataFolder);

} // namespace tarvik
