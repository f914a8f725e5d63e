#pragma once

#include <QString>
#include <QStringList>

class SimulatedEncoder;

// The simulator's line commands for scripts and tests (listed in README.md). Each command answers
// with its output lines and a last line "tamam", or with one line "hata: …".
class SimCommandInterpreter {
public:
    struct Result {
        QStringList lines;
        bool quit = false;
    };

    explicit SimCommandInterpreter(SimulatedEncoder& device) : device_(device) {}

    Result execute(const QString& line);
    // The card's code and slots as commands; `load` reads them back.
    QStringList cardCommands() const;
    // Writes the card to a file; empty on success, else the reason.
    QString saveCard(const QString& fileName) const;
    QString loadCard(const QString& fileName);

private:
    QStringList run(const QStringList& words, bool& quit);
    QStringList slotCommand(const QStringList& words);
    QStringList faultCommand(const QStringList& words);
    QStringList versionCommand(const QStringList& words);

    SimulatedEncoder& device_;
};
