#pragma once

#include <QList>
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
// key is up (see HeldKey). Nor does a key that was already down when a box
// got the keyboard answer it: held at another start's box, its repeats
// would answer this one as soon as the other had gone.
class AnswerKey : public QObject {
public:
    AnswerKey();
    ~AnswerKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Keep();

    // The press a box is handling, until the event loop is back.
    std::unique_ptr<QKeyEvent> ItsPress;
    QPointer<QWidget> ItsBox;
    unsigned ItsPressCount = 0;
    // The box that last got the keyboard, and the answering keys already
    // down then that have not been up since.
    QPointer<QWidget> ItsActiveBox;
    QList<quint32> ItsKeysDownBefore;
    int ItsUpWatch = 0;
};

} // namespace platform
