#include "platform/MenuItem.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>

#include <utility>

namespace platform {

MenuItem::MenuItem(const QString& name, const QString& caption, int index, const QString& shortcut,
    bool autoEnable, Kind kind)
    : ItsName(name)
    , ItsCaption(caption)
    , ItsIndex(index)
    , ItsShortcut(shortcut)
    , IsAutoEnable(autoEnable)
    , ItsKind(kind)
{
    ItsAction = new QAction(caption);
    ItsAction->setObjectName(name);
    if (IsSeparator()) {
        // The caption "-" only marks the kind; Qt would draw it beside the line.
        ItsAction->setText(QString());
        ItsAction->setSeparator(true);
    }
    if (!shortcut.isEmpty()) {
        ItsAction->setShortcut(KeySequence());
        // The bar lives in the main window, but its commands (closing the
        // help window, quitting) must also answer while another window is in front.
        ItsAction->setShortcutContext(Qt::ApplicationShortcut);
    }
    if (kind == Kind::About) {
        ItsAction->setMenuRole(QAction::AboutRole);
    } else if (kind == Kind::Quit) {
        ItsAction->setMenuRole(QAction::QuitRole);
    } else {
        ItsAction->setMenuRole(QAction::NoRole);
    }
    QObject::connect(ItsAction, &QAction::triggered, [this] { Chosen(); });
}

MenuItem::~MenuItem()
{
    ItsChildren.clear();
    if (ItsMenu) {
        delete ItsMenu;
    } else {
        delete ItsAction;
    }
}

QKeySequence MenuItem::KeySequence() const
{
    if (ItsShortcut.isEmpty()) {
        return {};
    }
    QString text = ItsShortcut;
    text.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence(text, QKeySequence::PortableText);
}

void MenuItem::SetIcon(const QIcon& icon)
{
    ItsIconSource = nullptr;
    ItsAction->setIcon(icon);
    ItsAction->setIconVisibleInMenu(true);
}

void MenuItem::SetIconSource(std::function<QIcon()> source)
{
    ItsIconSource = std::move(source);
}

void MenuItem::MakeIcon() const
{
    if (!ItsIconSource) {
        return;
    }
    const QIcon icon = std::exchange(ItsIconSource, nullptr)();
    if (!icon.isNull()) {
        ItsAction->setIcon(icon);
        ItsAction->setIconVisibleInMenu(true);
    }
}

bool MenuItem::HasIcon() const
{
    MakeIcon();
    return !ItsAction->icon().isNull();
}

void MenuItem::SetEnabled(bool on)
{
    ItsAction->setEnabled(on);
}

bool MenuItem::Enabled() const
{
    return ItsAction->isEnabled();
}

void MenuItem::SetChecked(bool on)
{
    IsChecked = on;
    // Checkable from the first mark set either way, so that every item of a
    // checked group looks the same whether or not it was ever checked.
    if (!ItsAction->isCheckable()) {
        ItsAction->setCheckable(true);
    }
    ItsAction->setChecked(on);
}

void MenuItem::MakeMenu()
{
    if (ItsMenu) {
        return;
    }
    ItsMenu = new QMenu(ItsCaption);
    ItsMenu->setObjectName(ItsName);
    ItsMenu->setToolTipsVisible(false);
    QAction* menuAction = ItsMenu->menuAction();
    menuAction->setObjectName(ItsName);
    menuAction->setEnabled(ItsAction->isEnabled());
    if (ItsParent && ItsParent->ItsMenu) {
        ItsParent->ItsMenu->insertAction(ItsAction, menuAction);
        ItsParent->ItsMenu->removeAction(ItsAction);
    }
    delete ItsAction;
    ItsAction = menuAction;
    QObject::connect(ItsMenu, &QMenu::aboutToShow, [this] { AboutToShow(); });
}

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> child)
{
    MakeMenu();
    child->ItsParent = this;
    if (child->ItsIndex != NoIndex) {
        // The members of a list are one choice among several: Qt marks them
        // as exclusive choices (radio marks) rather than as check boxes.
        QActionGroup* group = nullptr;
        for (const auto& sibling : ItsChildren) {
            if (sibling->ItsName == child->ItsName && sibling->ItsIndex != NoIndex) {
                group = sibling->ItsAction->actionGroup();
                break;
            }
        }
        if (!group) {
            group = new QActionGroup(ItsMenu);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        child->ItsAction->setCheckable(true);
        group->addAction(child->ItsAction);
    }
    ItsMenu->addAction(child->ItsAction);
    ItsChildren.push_back(std::move(child));
    return ItsChildren.back().get();
}

MenuItem* MenuItem::Find(const QString& name, int index) const
{
    for (const auto& child : ItsChildren) {
        if (child->ItsName == name && (index == NoIndex || child->ItsIndex == index)) {
            return child.get();
        }
        if (MenuItem* found = child->Find(name, index)) {
            return found;
        }
    }
    return nullptr;
}

int MenuItem::DescendantCount() const
{
    int count = 0;
    for (const auto& child : ItsChildren) {
        count += 1 + child->DescendantCount();
    }
    return count;
}

void MenuItem::ForEachDescendant(const std::function<void(MenuItem&)>& visit)
{
    for (const auto& child : ItsChildren) {
        visit(*child);
        child->ForEachDescendant(visit);
    }
}

MenuItem* MenuItem::Root()
{
    MenuItem* item = this;
    while (item->ItsParent) {
        item = item->ItsParent;
    }
    return item;
}

void MenuItem::Chosen()
{
    // Qt flips a checkable action when it is chosen (and in a list unchecks
    // the member that was checked); the check marks belong to the enabling
    // passes alone.
    if (ItsAction->isCheckable()) {
        ItsAction->setChecked(IsChecked);
    }
    if (QActionGroup* group = ItsAction->actionGroup(); group && ItsParent) {
        for (const auto& sibling : ItsParent->ItsChildren) {
            if (sibling->ItsAction->actionGroup() == group) {
                sibling->ItsAction->setChecked(sibling->IsChecked);
            }
        }
    }
    MenuItem* root = Root();
    if (root->ItsChosenSink) {
        root->ItsChosenSink(*this);
    }
}

void MenuItem::AboutToShow()
{
    for (const auto& child : ItsChildren) {
        child->MakeIcon();
    }
    MenuItem* root = Root();
    if (root->ItsAboutToShowSink) {
        root->ItsAboutToShowSink();
    }
}

} // namespace platform
