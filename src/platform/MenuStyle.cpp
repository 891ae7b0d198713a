#include "platform/MenuStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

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

// The base style draws an item's mark and its picture in one column, the
// picture over the mark.
bool NeedsMarkColumn(const QStyleOptionMenuItem& item)
{
    return item.menuHasCheckableItems && item.maxIconWidth > 0
        && item.menuItemType != QStyleOptionMenuItem::Separator;
}

// The width the base style gives that column in an item of this height.
int MarkColumnWidth(const QStyleOptionMenuItem& item, int height)
{
    constexpr int Least = 21;
    constexpr double ShareOfHeight = 0.79;
    return std::max({ static_cast<int>(height * ShareOfHeight), item.maxIconWidth, Least });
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
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem shown(*item);
    if (item->checked && !(item->state & State_Enabled)) {
        for (QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText }) {
            shown.palette.setColor(QPalette::Disabled, role, item->palette.color(QPalette::Active, role));
        }
        if (!item->icon.isNull()) {
            const int side = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            shown.icon = AsEnabled(item->icon, QSize(side, side), ratio);
        }
    }
    if (!NeedsMarkColumn(shown)) {
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    // First the item's highlight with the mark alone in its column...
    QStyleOptionMenuItem mark(shown);
    mark.icon = QIcon();
    mark.text.clear();
    mark.menuItemType = QStyleOptionMenuItem::Normal;
    QProxyStyle::drawControl(element, &mark, painter, widget);
    // ...then picture, caption and arrow one column further on, as on an
    // item without a mark, over the highlight already drawn.
    QStyleOptionMenuItem rest(shown);
    rest.rect.setLeft(shown.rect.left() + MarkColumnWidth(shown, shown.rect.height()));
    rest.checkType = QStyleOptionMenuItem::NotCheckable;
    rest.checked = false;
    if (shown.state & State_Selected && shown.state & State_Enabled) {
        rest.state &= ~State_Selected;
        const QColor highlighted = shown.palette.color(QPalette::HighlightedText);
        for (QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText }) {
            rest.palette.setColor(role, highlighted);
        }
    }
    QProxyStyle::drawControl(element, &rest, painter, widget);
}

QSize MenuStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && item && NeedsMarkColumn(*item)) {
        size.rwidth() += MarkColumnWidth(*item, size.height());
    }
    return size;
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
