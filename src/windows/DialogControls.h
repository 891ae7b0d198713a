#pragma once

#include <QString>

class QFont;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

// The standard controls of the dialogs, made alike: every text in the system
// font at 12 pixels, black, placed at window coordinates.
class DialogControls {
public:
    static constexpr int TextSize = 12;

    static QFont SystemFont();
    // A push button that Return never presses unless it is the default one.
    static QPushButton* Button(QWidget* parent, const QString& caption, const QRect& area);
    // A one-line, unselectable label.
    static QLabel* Label(QWidget* parent, const QString& text, const QRect& area);
    // A bordered one-line field, black on white.
    static QLineEdit* TextField(QWidget* parent, const QRect& area);
    // The key that presses a dialog's cancel button: Escape without modifiers.
    static bool IsCancelKey(const QKeyEvent& event);
};
