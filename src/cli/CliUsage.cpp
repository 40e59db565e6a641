/*
 * Holds the help text of tarvik-cli and the common way out for bad arguments. The same text serves
 * two paths: main prints it to standard output when help is asked for, and usageError prints it to
 * standard error after a message. It is a hand-kept copy of facts that live elsewhere: the command
 * names in main.cpp and isNetworkCommand, and the exit statuses in Commands.h. A change to one of
 * those has to be repeated here, as the build does not compare them.
 */
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <cstdio>

namespace tarvik::cli
{

// A const at namespace scope is private to its source file unless an extern declaration comes
// first; the one in Commands.h gives this array the linkage main.cpp needs, so that include has to
// stay. The compiler joins the pieces into one string and adds nothing between them, so each line
// carries its own \n, and a lost one would run two lines together. The columns are lined up with
// spaces. Both places that print the text use fputs, so a percent sign in it would be printed as
// it stands and needs no doubling.
const char kUsage[] =
    "Usage: tarvik-cli COMMAND [ARGUMENTS]\n"
    "       tarvik-cli --help | --version\n"
    "\n"
    "Commands:\n"
    "  azimuth LAT LON [--from LAT LON] [--km | --miles]\n"
    "                                     distance (miles, or kilometres with --km or\n"
    "                                     Setup's \"Distances in kilometres\") and azimuth\n"
    "                                     (degrees)\n"
    "  prefix CALL [--from LAT LON] [--km | --miles]\n"
    "                                     country, continent, CQ and ITU zone of a\n"
    "                                     callsign from the country file (OZ/DL1TVK,\n"
    "                                     K1TVK/P), with both beam headings and distances\n"
    "  grid LOCATOR                       position of a Maidenhead locator of 4, 6 or 8\n"
    "                                     characters (FN31, FN31pq, FN31pq74)\n"
    "  locator LAT LON                    six-character locator of a position\n"
    "  map NAME LAT LON                   pixel of a position on a map (\"World Map\")\n"
    "  list N                             list N (1 to 5) as the program loads it\n"
    "  text [FILE]                        plain text of an HTML page\n"
    "  lookup [--source NAME] [--service] CALL\n"
    "                                     look a callsign up in a callbook (eham, qrz,\n"
    "                                     qrzcq, callook, hamcall, hamqth); --service asks\n"
    "                                     the callbook's data service instead of its page\n"
    "                                     (qrz, callook; hamqth always); the accounts and\n"
    "                                     passwords are the program's\n"
    "  export --adif N                    list N as an ADIF 3 file on standard output\n"
    "  import --adif FILE N               add the stations of an ADIF file to list N\n"
    "                                     (callsigns already in it are skipped; refused\n"
    "                                     while Tarvik runs)\n"
    "  account SERVICE USER [--forget]    keep the password of a data service's account\n"
    "                                     (qrz, hamqth) in the keyring, asked on the\n"
    "                                     terminal, and USER as its user name; --forget\n"
    "                                     takes the password out of the keyring\n"
    "\n"
    "--json (azimuth, grid, locator, map, list, lookup, prefix) prints one line of JSON:\n"
    "  azimuth  {\"distance\": miles, \"distance_km\": kilometres, \"azimuth\": degrees}\n"
    "  prefix   {\"callsign\", \"entity\", \"prefix\", \"matched\", \"wae_only\",\n"
    "           \"continent\", \"cq\", \"itu\", \"latitude\", \"longitude\" (east positive),\n"
    "           \"utc_offset\" (hours ahead of UTC) and, with an own position,\n"
    "           \"short_path_azimuth\", \"short_path_distance\" (miles),\n"
    "           \"short_path_distance_km\", and the same three for \"long_path\"}\n"
    "  grid     {\"latitude\": degrees, \"longitude\": degrees}\n"
    "  locator  {\"locator\": \"FN31pq\"}\n"
    "  map      {\"x\": pixel, \"y\": pixel}\n"
    "  list     [{record}, ...]  one object a record, its fields as texts under\n"
    "           callsign, nickname, azimuth, fullname, address, city, country,\n"
    "           latitude, longitude, stamp, mapmark\n"
    "  lookup   {record}  the texts of its lines under the same names: callsign,\n"
    "           nickname, fullname, address, city, country, latitude, longitude,\n"
    "           grid, azimuth, distance (miles), distance_km (kilometres)\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  not found (by the page or the data service), or a file that cannot be read\n"
    "     or is refused (not a regular file, or larger than its kind allows);\n"
    "     account: no keyring, or the keyring would not keep the password;\n"
    "     prefix: the country file is missing or damaged\n"
    "  2  bad arguments\n"
    "  3  lookup: no page (unreachable, failed, or without the callsign)\n"
    "  4  no such map, an invalid locator, a position no locator covers, or (prefix)\n"
    "     a callsign that names no entity (K1TVK/MM, an unknown prefix)\n"
    "  5  import: Tarvik is running (it owns the lists)\n"
    "  6  lookup: the data service refused the user name or password\n"
    "  7  lookup: the data service wants a current subscription\n"
    "  8  lookup: the data service could not be reached or gave no answer\n"
    "  9  lookup: the data service wants an account, and none (or no password) is set;\n"
    "     account: no terminal to ask the password on, or no password typed\n"
    "  10 azimuth: no --from, and the own position is not set (Setup > Lat & Lon)\n"
    "\n"
    "ADIF export writes CALL, NAME, QTH, ADDRESS, COUNTRY and, for a station with a\n"
    "position, GRIDSQUARE, LAT and LON (\"N041 42.882\"); import reads the same\n"
    "fields, the position from LAT and LON or else from GRIDSQUARE; a record whose\n"
    "CALL is no callsign (by the callsign box's rule) is named and not imported.\n";

// Returning the status lets a caller report and leave in one statement, as textCommand does: with
// two file names it returns usageError("text takes at most one file"), which prints that message,
// then the whole usage text, and hands back 2 for the process to exit with.
int usageError(const QString &message)
{
    // The message is empty when main gets no command at all: there is nothing particular to
    // complain about, so the usage text stands alone.
    if (!message.isEmpty())
        writeError(message);
    // Standard error keeps the text out of a redirected result: after a wrong "export" command the
    // output file does not fill up with help that a reader would take for ADIF.
    std::fputs(kUsage, stderr);
    // The text above explains this status to the user as "2  bad arguments", so the constant and
    // that line have to agree.
    return kBadArguments;
}

} // namespace tarvik::cli
