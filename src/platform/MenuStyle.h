#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style with two changes to menu items. The item of a list
// that carries the check mark is left disabled (the value in force cannot be
// chosen again), yet it is drawn, mark, caption and picture, in the colours
// of an enabled item, so that the current choice never looks unavailable.
// And in a menu whose items carry both marks and pictures, the mark stands in
// a column of its own before the picture, as desktop menus draw them, so
// that the chosen picture is seen whole.
class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(const QString& baseKey);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
        const QWidget* widget = nullptr) const override;

    // Puts the style on the running QApplication (which then owns it); does
    // nothing without one.
    static void Install();
};

} // namespace platform
