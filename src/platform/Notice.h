#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

class QWidget;

namespace platform {

// A small message box with an OK button that tells the player something.
// It does not wait: play and the heartbeat go on behind it. Over parent when
// one is given; else, once the event loop runs, over the program's front
// window, so that a notice given while the program starts is not hidden
// under the windows that open after it.
void ShowNotice(const QString& text, QWidget* parent = nullptr);
// The same, returning only once the player has closed it; for the time
// before the program has any window of its own. A refused start names the
// running program's process (`running`, 0 when unknown): the box stands over
// that program's windows, also those that show after it, and has the
// keyboard while it is the top one of the starts' boxes. Once it has gone
// the keyboard goes to the next waiting box, else to the window on top where
// it stood, and with no window manager where none stands there, to the
// window that had it before the box.
void ShowNoticeAndWait(const QString& text, std::function<pid_t()> running = {});

// Tests take the texts instead of boxes; an empty function shows boxes again.
using NoticeSink = std::function<void(const QString& text)>;
void SetNoticeSinkForTest(NoticeSink sink);

} // namespace platform
