#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class EncoderLink;

// Keeps the buttons and menu entries that start an encoder exchange disabled while one that a clerk
// started runs, so that nothing reaching them meanwhile (a screen reader's press, a script) starts a
// second one. The station's polls leave them enabled: with an encoder that does not answer, a poll
// waits most of the time, and a command pressed then waits for the poll's end. Each gets back the state it
// had once the exchange is over, however it ended, and a control that had the keyboard focus gets it back
// (disabling it moved the focus on).
class ExchangeControlLock : public QObject {
    Q_OBJECT
public:
    // `controls` are QActions or QWidgets; a control that is destroyed is left out.
    ExchangeControlLock(EncoderLink& link, const QList<QObject*>& controls, QObject* parent);

private:
    void lock();
    void unlock();

    QList<QPointer<QObject>> controls_;
    QList<QPointer<QObject>> locked_;
    QPointer<QWidget> focused_;
};
