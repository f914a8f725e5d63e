/*
 * Runs encoder-sim as a child process and talks to it in lines. The constructor waits for the
 * program to start and takes its first printed line as the device path. command() writes one line
 * and gathers the replies until "tamam". The destructor asks the program to quit before killing
 * it.
 */
#pragma once

#include <QProcess>
#include <QStringList>
#include <stdexcept>

// The encoder-sim program in a process of its own, driven through its command input the way
// scripts drive it.
class SimulatorProcess {
public:
    explicit SimulatorProcess(const QStringList& arguments = {"--no-window"}) {
        process_.setProgram(ENCODER_SIM_PATH);
        process_.setArguments(arguments);
        process_.start();
        if (!process_.waitForStarted(5000))
            throw std::runtime_error("encoder-sim did not start");
        // Any first line that does not begin with /dev/ throws, so a constructed object holds such
        // a path.
        devicePath_ = readLine();
        if (!devicePath_.startsWith("/dev/"))
            throw std::runtime_error("encoder-sim gave no device path: " + devicePath_.toStdString());
    }
    ~SimulatorProcess() {
        if (process_.state() == QProcess::Running) {
            process_.write("quit\n");
            if (!process_.waitForFinished(3000))
                process_.kill();
            process_.waitForFinished(3000);
        }
    }

    const QString& devicePath() const { return devicePath_; }

    // Runs one command; its output lines, or an exception for "hata: ...".
    QStringList command(const QString& line) {
        process_.write((line + '\n').toUtf8());
        QStringList output;
        for (;;) {
            const QString answer = readLine();
            if (answer == "tamam")
                return output;
            if (answer.startsWith("hata:"))
                throw std::runtime_error(line.toStdString() + " -> " + answer.toStdString());
            output << answer;
        }
    }

private:
    QString readLine() {
        // Waits in five-second slices until a whole line is buffered; a slice with no new data
        // throws instead of hanging the test.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(5000))
                throw std::runtime_error("encoder-sim did not answer");
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
    QString devicePath_;
};
