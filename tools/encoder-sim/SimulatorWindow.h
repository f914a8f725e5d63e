#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class SimCommandInterpreter;
class SimulatedEncoder;

// "Varnix Simülatörü": lay the card on, lift it off, see its slots, save and load its contents.
class SimulatorWindow : public QWidget {
    Q_OBJECT
public:
    SimulatorWindow(SimulatedEncoder& device, SimCommandInterpreter& interpreter, const QString& devicePath,
                    QWidget* parent = nullptr);

private:
    void refresh();
    void saveCard();
    void loadCard();

    SimulatedEncoder& device_;
    SimCommandInterpreter& interpreter_;
    QLabel* cardState_;
    QListWidget* slots_;
};
