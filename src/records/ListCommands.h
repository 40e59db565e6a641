#pragma once

// The record commands of the list popup menu, as logic without windows. Each
// changes the lists, commits what it changed (CallLists::commit, which also
// announces a failed save), and returns what the window needs to tell the
// operator; the focus and the message boxes are the window's part.

#include "records/CallLists.h"

#include <QList>
#include <QString>

namespace tarvik
{

struct ListCommandResult {
    enum class Outcome {
        Done,      // the lists changed (and were saved, unless failedLists says otherwise)
        AlreadyIn, // Add to list: the target holds the callsign; message is the text to show
        Nothing,   // nothing to do (bad list or index, empty nickname)
    };
    Outcome outcome = Outcome::Nothing;
    QString message;
    int added = 0;          // records copied by Add to / Add all to
    QList<int> savedLists;  // list files written (or handed to the background writer)
    QList<int> failedLists; // lists changed in memory whose file could not be written

    bool saveFailed() const { return !failedLists.isEmpty(); }
};

// A selector text cut just before the character that precedes its first
// "(": " Friends  (3)" gives " Friends ". Without "(" the text is kept whole.
QString cutCaption(QStringView caption);

// Add to list: copies record index of fromList (all eleven fields, Stamp and
// MapMark included) into targetList, derives its row, sorts and saves the
// target. AlreadyIn with message callsign + " already in " + the cut
// selector text of the target when it holds the callsign exactly.
ListCommandResult addToList(CallLists &lists, int fromList, int index, int targetList,
                            QStringView listWord = u"List");

// Add all to list: copies every record of fromList whose callsign the target
// does not hold yet (copies made earlier in the run count), then one sort
// and one save of the target, even when nothing was copied.
ListCommandResult addAllToList(CallLists &lists, int fromList, int targetList);

// Delete: removes the record (the only record empties the list), then sorts
// and saves the list. No confirmation.
ListCommandResult deleteRecord(CallLists &lists, int n, int index);

// Clear list, after the operator answered Yes: empties the list and saves
// it (an empty file).
ListCommandResult clearAllEntries(CallLists &lists, int n);

// The clear-list question with every "xxx" replaced by the cut selector text.
QString clearListQuestionText(QStringView question, QStringView selectorText);

// Set nickname: in all five lists every record whose Callsign equals
// callsign exactly gets the nickname and the nickname highlight (whatever
// its full name says); each list touched is saved, none is re-sorted. An
// empty nickname changes nothing.
ListCommandResult setNickname(CallLists &lists, QStringView callsign, QStringView nickname);

} // namespace tarvik
