#pragma once

// The contents the save-loop driver writes, one complete set per
// generation: five list files and the settings file, each a pure function of
// the generation, so that a checker can tell which generation a file holds
// and whether it holds all of it. Sizes change from one generation to the
// next, so a file cut short or mixed from two saves never passes for one.

#include "prefs/Settings.h"
#include "records/CallLists.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvik::stress
{

// List n (1 to 5) of generation g, as CallLists holds it before saving.
void fillList(CallLists &lists, int n, qint64 generation);
// The settings of generation g.
Settings settingsOf(qint64 generation);

// The generation a list file or settings file claims to hold (from its
// first record or its own-callsign line); nothing when it claims none.
std::optional<qint64> listGeneration(const QByteArray &fileBytes);
std::optional<qint64> settingsGeneration(const QByteArray &fileBytes);

// The exact bytes that saving generation g writes, produced by the program's
// own SaveList and settings writer in a folder of their own.
QByteArray expectedListBytes(int n, qint64 generation);
QByteArray expectedSettingsBytes(qint64 generation);

// The number of records of list n in generation g.
int recordCountOf(int n, qint64 generation);
QString callsignOf(int n, qint64 generation, int index);

} // namespace tarvik::stress
