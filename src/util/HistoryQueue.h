#pragma once

#include <QString>
#include <QStringList>

// The positions behind undo and redo: a list of strings with a current entry.
// Storing after the current entry drops whatever lay ahead of it.
class HistoryQueue {
public:
    explicit HistoryQueue(int initialBound);

    static QString VersionInfo() { return QStringLiteral("2011-11-21,1"); }
    void ResetHistory();
    void SetHistory(const QString& entry);
    // Place n counts from the first entry (1, 2, ...) or from the last (-1, -2, ...); 0 keeps the current.
    QString LocateCurrent(int place);
    QString MoveCurrent(int step);
    int GetQueueSize() const { return ItsQueueLimit + 1; }
    int GetCurrentIndex() const { return ItsCurrentIndex; }
    QString GetCurrentData() const;
    bool IsForwardAvail() const { return ItsCurrentIndex < ItsQueueLimit; }
    bool IsBackwardAvail() const { return ItsCurrentIndex > 0; }
    void RemoveHistory();

private:
    QStringList ItsQueue;
    int ItsCurrentIndex = -1;
    int ItsQueueLimit = -1;
};
