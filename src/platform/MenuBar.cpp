/*
 * Roots the shared menu tree in a nameless item. Titles become menus before they are appended, and
 * AttachTo shows their QMenus.
 */
#include "platform/MenuBar.h"

#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuBar::MenuBar()
    : MenuItem(QString(), QString(), NoIndex, QString(), true)
{
}

MenuItem* MenuBar::AppendTitle(std::unique_ptr<MenuItem> title)
{
    title->MakeMenu();
    return Append(std::move(title));
}

MenuItem* MenuBar::AppendUnder(const QString& parentName, std::unique_ptr<MenuItem> item)
{
    // The search is depth-first, so where names repeat, the first match found is used.
    MenuItem* parent = Find(parentName);
    if (!parent) {
        return nullptr;
    }
    return parent->Append(std::move(item));
}

void MenuBar::AttachTo(QMenuBar* qtBar) const
{
    for (const auto& title : Children()) {
        qtBar->addMenu(title->Menu());
    }
}

} // namespace platform
