/*
 * Keeps a list of cursor pointers for one control and applies the chosen one; eleven null slots
 * are reserved up front.
 */
#include "util/CursorChanger.h"

#include <QCursor>
#include <QWidget>

CursorChanger::CursorChanger(QWidget* control)
    : ItsCursors(InitialPlaces, nullptr)
    , ItsControl(control)
{
}

void CursorChanger::AddCursor(const QCursor* cursor)
{
    // Slots 1 to 10 are filled in place; the eleventh cursor added is appended as number 11.
    if (ItsCursorBound + 1 < static_cast<int>(ItsCursors.size())) {
        ++ItsCursorBound;
        ItsCursors[static_cast<size_t>(ItsCursorBound)] = cursor;
        return;
    }
    ItsCursors.push_back(cursor);
    ItsCursorBound = static_cast<int>(ItsCursors.size()) - 1;
}

void CursorChanger::SetCursor(int index)
{
    if (index == ItsCursorIndex) {
        return;
    }
    // Negative numbers lie outside the contract; they, too, get the standard cursor.
    if (index > ItsCursorBound || index < 0) {
        index = 0;
    }
    ItsCursorIndex = index;
    // Without a control the number is still recorded.
    if (!ItsControl) {
        return;
    }
    const QCursor* cursor = ItsCursors[static_cast<size_t>(index)];
    if (cursor) {
        ItsControl->setCursor(*cursor);
    } else {
        ItsControl->unsetCursor();
    }
}
