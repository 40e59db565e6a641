#pragma once

// The commands of tarvik-cli. Each takes the words after the command name,
// writes its result to standard output and returns the exit status.

#include <QStringList>

namespace tarvik::cli
{

// Exit statuses shared by the commands.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kNoPage = 3;
// no such map, an invalid locator, a position no locator covers, a callsign
// no entity of the country file covers
constexpr int kNoSuchPlace = 4;
constexpr int kProgramRuns = 5; // import: the program holds its lock
// lookup through a data service:
constexpr int kWrongLogin = 6;     // the service refused the user name or password
constexpr int kNoSubscription = 7; // the account lacks the subscription the service needs
constexpr int kServiceDown = 8;    // the service could not be reached or gave no answer
constexpr int kNoAccount = 9;      // the service wants an account, and none (or no password) is set
// azimuth without --from while the own position is not set (0 0 in the settings)
constexpr int kNoOwnPosition = 10;

// The usage text: the commands, their options, the JSON forms, the exit
// statuses.
extern const char kUsage[];

// Prints the usage text to standard error and returns kBadArguments.
int usageError(const QString &message = {});

int azimuthCommand(const QStringList &args);
int prefixCommand(const QStringList &args);
int gridCommand(const QStringList &args);
int locatorCommand(const QStringList &args);
int listCommand(const QStringList &args);
int exportCommand(const QStringList &args);
int importCommand(const QStringList &args);
int accountCommand(const QStringList &args);
int textCommand(const QStringList &args);
int mapCommand(const QStringList &args);
// In the network plug-in (NetworkCommands.h):
int lookupCommand(const QStringList &args);

} // namespace tarvik::cli
