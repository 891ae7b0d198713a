#include "platform/MenuTarget.h"

namespace platform {

void MenuTarget::AddMenuHandler(const QString& name, std::function<bool()> handler)
{
    ItsHandlers.insert(name, [handler = std::move(handler)](int) { return handler(); });
}

void MenuTarget::AddMenuHandler(const QString& name, std::function<bool(int)> handler)
{
    ItsHandlers.insert(name, std::move(handler));
}

bool MenuTarget::RunMenuHandler(const QString& name, int index)
{
    auto found = ItsHandlers.constFind(name);
    if (found == ItsHandlers.constEnd()) {
        return false;
    }
    // A copy, so that a handler may rebind names while it runs.
    auto handler = found.value();
    return handler(index);
}

} // namespace platform
