#include "platform/MenuStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace platform {

namespace {

// The icon as its enabled item shows it, also when asked for disabled.
QIcon AsEnabled(const QIcon& icon, const QSize& size, qreal ratio)
{
    QIcon shown;
    for (QIcon::State state : { QIcon::Off, QIcon::On }) {
        const QPixmap normal = icon.pixmap(size, ratio, QIcon::Normal, state);
        shown.addPixmap(normal, QIcon::Normal, state);
        shown.addPixmap(normal, QIcon::Disabled, state);
    }
    return shown;
}

} // namespace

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
        if (!item->icon.isNull()) {
            const int side = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            shown.icon = AsEnabled(item->icon, QSize(side, side), ratio);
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
