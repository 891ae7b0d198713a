#include "platform/MenuStyle.h"

#include <QApplication>
#include <QStyleOptionMenuItem>

namespace platform {

MenuStyle::MenuStyle(const QString& baseKey)
    : QProxyStyle(baseKey)
{
}

void MenuStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item && item->checked && !(item->state & State_Enabled)) {
        QStyleOptionMenuItem shown(*item);
        for (QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText }) {
            shown.palette.setColor(QPalette::Disabled, role, item->palette.color(QPalette::Active, role));
        }
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::Install()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    const QString base = QApplication::style()->name();
    if (base.isEmpty() || dynamic_cast<MenuStyle*>(QApplication::style())) {
        return;
    }
    QApplication::setStyle(new MenuStyle(base));
}

} // namespace platform
