/*
 * Keeps undo and redo entries in a list in which only slots 0 through ItsQueueLimit are live, with
 * ItsCurrentIndex marking the current one; -1 in both means empty. SetHistory stores one past the
 * current entry and cuts the limit there, while LocateCurrent and MoveCurrent clamp the index into
 * 0..limit.
 */
#include "util/HistoryQueue.h"

#include <algorithm>

HistoryQueue::HistoryQueue(int initialBound)
{
    // A bound of 3 pre-fills four empty slots, 0 to 3; a negative bound pre-fills none.
    const int entries = initialBound < 0 ? 0 : initialBound + 1;
    ItsQueue.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        ItsQueue.append(QString());
    }
    ResetHistory();
}

void HistoryQueue::ResetHistory()
{
    ItsCurrentIndex = -1;
    ItsQueueLimit = -1;
}

void HistoryQueue::SetHistory(const QString& entry)
{
    ItsCurrentIndex += 1;
    // Storing after entry 1 of five makes 2 both current and the limit, so slots 3 and 4 can no
    // longer be reached.
    ItsQueueLimit = ItsCurrentIndex;
    if (ItsCurrentIndex >= ItsQueue.size()) {
        ItsQueue.append(entry);
    } else {
        ItsQueue[ItsCurrentIndex] = entry;
    }
}

QString HistoryQueue::LocateCurrent(int place)
{
    if (ItsQueueLimit < 0) {
        return {};
    }
    // 64-bit sums: the places come from callers and may be extreme.
    if (place >= 1) {
        // With limit 4, place 9 gives index 4, place -1 gives 4 and place -9 gives 0.
        ItsCurrentIndex = static_cast<int>(std::min<qint64>(qint64(place) - 1, ItsQueueLimit));
    } else if (place <= -1) {
        ItsCurrentIndex = static_cast<int>(std::max<qint64>(qint64(ItsQueueLimit) + 1 + place, 0));
    }
    return ItsQueue[ItsCurrentIndex];
}

QString HistoryQueue::MoveCurrent(int step)
{
    if (ItsQueueLimit < 0) {
        return {};
    }
    ItsCurrentIndex = static_cast<int>(std::clamp<qint64>(qint64(ItsCurrentIndex) + step, 0, ItsQueueLimit));
    return ItsQueue[ItsCurrentIndex];
}

QString HistoryQueue::GetCurrentData() const
{
    return ItsCurrentIndex < 0 ? QString() : ItsQueue[ItsCurrentIndex];
}

void HistoryQueue::RemoveHistory()
{
    if (ItsCurrentIndex >= 0) {
        ItsCurrentIndex -= 1;
        ItsQueueLimit = ItsCurrentIndex;
    }
}
