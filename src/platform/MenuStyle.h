#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style with one change: the item of a list that carries
// the check mark is left disabled (the value in force cannot be chosen
// again), yet it is drawn, mark, caption and picture, in the colours of an
// enabled item, so that the current choice never looks unavailable.
class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(const QString& baseKey);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // Puts the style on the running QApplication (which then owns it); does
    // nothing without one.
    static void Install();
};

} // namespace platform
