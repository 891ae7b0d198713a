#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QKeyEvent;
class QWidget;

namespace platform {

// The key that answers a box (a notice, a dialog of ours or of Qt's, the
// about box) answers that box alone. Held past the auto-repeat delay, its
// repeats would answer the box that opens next or lies beneath, or reach the
// window behind: page setup's Return would print from the print dialog
// before anyone saw it. A press at a box that closes the box, or puts
// another box over it, is kept from every window of the program until the
// key is up (see HeldKey).
class AnswerKey : public QObject {
public:
    AnswerKey();
    ~AnswerKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Keep();

    // The press a box is handling, until the event loop is back.
    std::unique_ptr<QKeyEvent> ItsPress;
    QPointer<QWidget> ItsBox;
    unsigned ItsPressCount = 0;
};

} // namespace platform
