#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// Every dialog of the program has a fixed size, a title and no close box.
inline void ExpectFixedFrame(const QWidget* dialog, const QString& title, QSize size)
{
    EXPECT_EQ(dialog->windowTitle(), title);
    EXPECT_EQ(dialog->size(), size);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << title.toStdString() << " is not resizable";
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint) << title.toStdString();
}

struct PlacedControl {
    QWidget* control;
    QRect area;
    QString name;
};

// Controls are laid out at fixed places in the dialog's 12-pixel system font.
inline void ExpectPlaced(std::initializer_list<PlacedControl> controls)
{
    for (const PlacedControl& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.area) << c.name.toStdString();
        EXPECT_EQ(c.control->font().pixelSize(), 12) << c.name.toStdString();
    }
}
