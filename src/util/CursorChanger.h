#pragma once

#include <QString>

#include <vector>

class QCursor;
class QWidget;

// Switches one control's cursor among a numbered list, touching the control
// only when the number changes. Number 0 is the standard cursor; added
// cursors are numbered from 1 in the order of adding.
class CursorChanger {
public:
    explicit CursorChanger(QWidget* control);

    void AddCursor(const QCursor* cursor);
    // A number above the last added cursor shows the standard cursor.
    void SetCursor(int index);
    QString VersionInfo() const { return QStringLiteral("2011-11-21,1"); }

    int RefCursorIndex() const { return ItsCursorIndex; }

protected:
    static constexpr int InitialPlaces = 11;

    int ItsCursorIndex = 0;
    std::vector<const QCursor*> ItsCursors; // nullptr is the standard cursor
    int ItsCursorBound = 0;
    QWidget* ItsControl;
};
