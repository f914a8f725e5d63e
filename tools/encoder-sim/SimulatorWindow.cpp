/*
 * Gives the simulated encoder a small window: buttons lay the card on or lift it off, and save or
 * load its contents through the command interpreter's file format. SimulatedEncoder emits nothing,
 * so a 250 ms timer re-reads the card state and slots through the device's locked getters. That
 * picks up changes made by the station over the line or by stdin commands.
 */
#include "SimulatorWindow.h"

#include "EncoderStatus.h"
#include "SimCommandInterpreter.h"
#include "SimulatedEncoder.h"
#include "SlotCodec.h"
#include "SlotLineText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SimulatorWindow::SimulatorWindow(SimulatedEncoder& device, SimCommandInterpreter& interpreter,
                                 const QString& devicePath, QWidget* parent)
    : QWidget(parent), device_(device), interpreter_(interpreter), cardState_(new QLabel(this)),
      slots_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Varnix Simülatörü"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Aygıt: %1").arg(devicePath), this));
    layout->addWidget(cardState_);
    layout->addWidget(slots_);

    auto* buttons = new QHBoxLayout;
    // Each action is connected with the window as its context, so the connection ends when the
    // window is destroyed.
    auto addButton = [&](const QString& text, auto action) {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    addButton(QStringLiteral("Kartı &Koy"), [this] {
        device_.layCard();
        refresh();
    });
    addButton(QStringLiteral("Kartı Kal&dır"), [this] {
        device_.liftCard();
        refresh();
    });
    addButton(QStringLiteral("Kartı Kay&det..."), [this] { saveCard(); });
    addButton(QStringLiteral("Kart &Yükle..."), [this] { loadCard(); });
    layout->addLayout(buttons);
    slots_->setMinimumWidth(480);

    // The station changes the slots through the line; the window follows.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SimulatorWindow::refresh);
    // Polling is the only way changes reach the window, so anything changed over the line shows up
    // within a quarter second.
    timer->start(250);
    refresh();
}

void SimulatorWindow::refresh() {
    const bool present = device_.cardPresent();
    // The transponder code is shown only while a card lies on the device.
    cardState_->setText(present
                             ? QStringLiteral("Kart varnix üzerinde (kod %1)").arg(device_.transponderCode())
                             : QStringLiteral("Varnix üzerinde kart yok"));
    QStringList lines;
    // slot() takes 1-based numbers and returns SlotCodec::emptySlot() for erased slots, so the
    // lines never show bytes left behind by an erase.
    for (int slot = 1; slot <= SlotCodec::SlotCount; ++slot)
        lines << QStringLiteral("%1: ").arg(slot) + SlotLineText::kindLine(device_.slot(slot));
    // The list is rebuilt only when its size differs, which happens on the first fill. After that
    // the texts change in place, so selection and scrolling survive each tick.
    if (slots_->count() != lines.size()) {
        slots_->clear();
        slots_->addItems(lines);
        return;
    }
    for (int i = 0; i < lines.size(); ++i)
        slots_->item(i)->setText(lines[i]);
}

void SimulatorWindow::saveCard() {
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Kartı Kaydet"));
    // A cancelled dialog returns an empty name, and then nothing is written.
    if (fileName.isEmpty())
        return;
    if (const QString problem = interpreter_.saveCard(fileName); !problem.isEmpty())
        QMessageBox::warning(this, windowTitle(), problem);
}

void SimulatorWindow::loadCard() {
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Kart Yükle"));
    if (fileName.isEmpty())
        return;
    if (const QString problem = interpreter_.loadCard(fileName); !problem.isEmpty())
        QMessageBox::warning(this, windowTitle(), problem);
    // Runs whether or not loading failed, so the list shows the device at once instead of at the
    // next tick.
    refresh();
}
