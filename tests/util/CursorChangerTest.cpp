/*
 * Tests CursorChanger, which sets a widget's cursor by number. Number 0 is the standard arrow,
 * added cursors are numbered from 1 in the order added, and a number past the last added cursor
 * falls back to 0.
 */
#include "util/CursorChanger.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(CursorChangerTest, SwitchesByNumberAndFallsBackToStandard)
{
    QWidget control;
    control.setCursor(Qt::CrossCursor);
    CursorChanger changer(&control);
    changer.SetCursor(0);
    EXPECT_EQ(control.cursor().shape(), Qt::CrossCursor)
        << "0 is current already: the control is not touched";

    const QCursor hand(Qt::PointingHandCursor), wait(Qt::WaitCursor), forbidden(Qt::ForbiddenCursor);
    changer.AddCursor(&hand);
    changer.AddCursor(&wait);
    changer.AddCursor(&forbidden);
    // Each case gives the number asked for, the number that becomes current, and the shape the
    // widget then shows.
    struct Case {
        int index;
        int current;
        Qt::CursorShape shape;
    } cases[] = {
        { 2, 2, Qt::WaitCursor },
        { 3, 3, Qt::ForbiddenCursor },
        { 7, 0, Qt::ArrowCursor }, // above the last added cursor
        { 1, 1, Qt::PointingHandCursor },
        { 0, 0, Qt::ArrowCursor },
    };
    for (const Case& c : cases) {
        changer.SetCursor(c.index);
        EXPECT_EQ(changer.RefCursorIndex(), c.current) << c.index;
        EXPECT_EQ(control.cursor().shape(), c.shape) << c.index;
    }
}

TEST(CursorChangerTest, EleventhCursorGrowsTheList)
{
    QWidget control;
    CursorChanger changer(&control);
    const QCursor arrow(Qt::ArrowCursor), busy(Qt::BusyCursor);
    for (int i = 1; i <= 10; ++i) {
        changer.AddCursor(&arrow);
    }
    // Ten arrows take numbers 1 to 10, so the busy cursor is number 11.
    changer.AddCursor(&busy);
    changer.SetCursor(11);
    EXPECT_EQ(changer.RefCursorIndex(), 11);
    EXPECT_EQ(control.cursor().shape(), Qt::BusyCursor);
}

} // namespace
