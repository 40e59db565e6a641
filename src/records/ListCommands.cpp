#include "ListCommands.h"

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;
using Outcome = ListCommandResult::Outcome;

void commit(CallLists &lists, int n, ListCommandResult &result,
            CommitOrder order = CommitOrder::Sorted)
{
    if (lists.commit(n, order).ok)
        result.savedLists.append(n);
    else
        result.failedLists.append(n);
}

// The copy of a record into another list: all eleven fields, a row derived
// afresh in the target (its own thumbnail look-up and highlight), and the
// mark colour for a record that carries a mark.
// One record goes to its sorted place at once; many go to the end, for one
// sort of them all.
void copyRecord(CallLists &lists, const CallRecord &record, int targetList, bool one)
{
    const int index =
        one ? lists.insertRecord(targetList, record) : lists.appendRecord(targetList, record);
    lists.refreshDerived(targetList, index);
    lists.applyMapMark(targetList, index);
}

} // namespace

QString cutCaption(QStringView caption)
{
    // The first "(" counts, even one inside a list's name. With "(3)" the position is 0, and the
    // clamp below turns the length -1 into 0, giving an empty text.
    const qsizetype paren = caption.indexOf(u'(');
    if (paren < 0)
        return caption.toString();
    // Cut just before the character that precedes "(": one of the two spaces
    // stays.
    return caption.left(std::max<qsizetype>(paren - 1, 0)).toString();
}

ListCommandResult addToList(CallLists &lists, int fromList, int index, int targetList,
                            QStringView listWord)
{
    ListCommandResult result;
    if (!isListNumber(fromList) || !isListNumber(targetList) ||
        !lists.list(fromList).isValidIndex(index))
        return result;
    // A copy, not a reference: appending to the target may be appending to
    // the same container when fromList == targetList.
    const CallRecord record = lists.getRecord(fromList, index);
    const QString callsign = record.field(Field::Callsign);
    if (lists.findCallsign(targetList, callsign)) {
        result.outcome = Outcome::AlreadyIn;
        result.message = callsign + QStringLiteral(" already in ") +
                         cutCaption(lists.selectorText(targetList, listWord));
        return result;
    }
    copyRecord(lists, record, targetList, true);
    result.added = 1;
    result.outcome = Outcome::Done;
    commit(lists, targetList, result);
    return result;
}

ListCommandResult addAllToList(CallLists &lists, int fromList, int targetList)
{
    ListCommandResult result;
    if (!isListNumber(fromList) || !isListNumber(targetList) || fromList == targetList)
        return result;
    const int count = lists.recordCount(fromList);
    for (int i = 0; i < count; ++i) {
        const CallRecord &record = lists.getRecord(fromList, i);
        if (lists.findCallsign(targetList, record.field(Field::Callsign)))
            continue;
        copyRecord(lists, record, targetList, false);
        ++result.added;
    }
    result.outcome = Outcome::Done;
    commit(lists, targetList, result);
    return result;
}

ListCommandResult deleteRecord(CallLists &lists, int n, int index)
{
    ListCommandResult result;
    if (!isListNumber(n) || !lists.list(n).isValidIndex(index))
        return result;
    if (lists.recordCount(n) >= 2)
        lists.removeRecord(n, index);
    else
        lists.clearList(n);
    result.outcome = Outcome::Done;
    commit(lists, n, result);
    return result;
}

ListCommandResult clearAllEntries(CallLists &lists, int n)
{
    ListCommandResult result;
    if (!isListNumber(n))
        return result;
    lists.clearList(n);
    result.outcome = Outcome::Done;
    commit(lists, n, result);
    return result;
}

QString clearListQuestionText(QStringView question, QStringView selectorText)
{
    // The cut text keeps its own spaces: "Clear xxx?" with " Friends  (3)" becomes "Clear  Friends
    // ?".
    return question.toString().replace(QStringLiteral("xxx"), cutCaption(selectorText));
}

ListCommandResult setNickname(CallLists &lists, QStringView callsign, QStringView nickname)
{
    ListCommandResult result;
    if (nickname.isEmpty())
        return result;
    for (int n = 1; n <= kListCount; ++n) {
        bool touched = false;
        for (int i : lists.rowsOfCallsign(n, callsign)) {
            lists.setField(n, i, Field::Nickname, nickname);
            lists.setCellColour(n, i, Field::Nickname, kNicknameColour);
            touched = true;
        }
        if (touched)
            commit(lists, n, result, CommitOrder::AsIs);
    }
    if (!result.savedLists.isEmpty() || !result.failedLists.isEmpty())
        result.outcome = Outcome::Done;
    return result;
}

} // namespace tarvik
