#pragma once

// The commands that reach the network or the keyring (lookup, account) live
// in a plug-in of their own, so that every other command starts without
// loading Qt Network, Qt D-Bus, the keyring's library or theirs in turn.
// tarvik-cli loads the plug-in only when one of them is asked for: from
// lib/<multiarch>/tarvik beside its bin folder (the build tree mirrors the
// install), on Windows from the program's own folder, where the libraries it
// imports are found.

#include <QString>
#include <QStringList>

namespace tarvik::cli
{

// The plug-in's one export: runs the named command with its words and
// returns its exit status.
using NetworkCommandEntry = int (*)(const QString &name, const QStringList &args);
inline constexpr char kNetworkCommandEntry[] = "tarvikCliNetworkCommand";

// True for the commands the plug-in holds.
bool isNetworkCommand(const QString &name);

// Loads the plug-in and runs the command in it; kFailed, said on standard
// error, when the plug-in cannot be loaded.
int runNetworkCommand(const QString &name, const QStringList &args);

} // namespace tarvik::cli
