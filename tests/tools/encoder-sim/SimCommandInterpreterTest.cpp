/*
 * Drives the simulator's text command interpreter against a real SimulatedEncoder and checks the
 * device state that each command leaves. The tests cover accepted commands, refused ones with
 * their reason, saving the card to a file and loading it into a second device, and load rejecting
 * commands other than code and slot.
 */
#include "SimCommandInterpreter.h"
#include "SimulatedEncoder.h"
#include "SlotCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SimCommandInterpreterTest : public testing::Test {
protected:
    // All answer lines joined by newlines, so a command that succeeds with no output compares
    // equal to "tamam" alone.
    QString run(const QString& line) { return interpreter.execute(line).lines.join(QLatin1Char('\n')); }

    SimulatedEncoder device;
    SimCommandInterpreter interpreter{device};
};

TEST_F(SimCommandInterpreterTest, CommandsChangeTheDevice) {
    EXPECT_EQ(run("lay"), "tamam");
    EXPECT_TRUE(device.cardPresent());
    EXPECT_EQ(run("code -42"), "tamam");
    EXPECT_EQ(device.transponderCode(), -42);
    EXPECT_EQ(run("slot 2 101 3 7 15.07.2025 13:45 1,3"), "tamam");
    const KeySlotRecord slot = device.slot(2);
    // Options "1,3" become the mask 0b101: bit 0 for option 1 and bit 2 for option 3.
    EXPECT_EQ(slot, (KeySlotRecord{GuestRoomKind, 101, 3, 7, 15, 7, 2025, 41, 0b101}));
    EXPECT_EQ(run("version LEGIC 2 9"), "tamam");
    EXPECT_EQ(device.technology(), SimulatedEncoder::LegicTechnology);
    EXPECT_EQ(run("speed 19200"), "tamam");
    EXPECT_EQ(device.baudRate(), 19200);
    EXPECT_EQ(run("pacing off"), "tamam");
    EXPECT_FALSE(device.pacing());
    EXPECT_EQ(run("device-time 40"), "tamam");
    EXPECT_EQ(device.deviceTime(), 40);
    EXPECT_EQ(run("lift"), "tamam");
    EXPECT_FALSE(device.cardPresent());
    EXPECT_TRUE(interpreter.execute("quit").quit);
}

TEST_F(SimCommandInterpreterTest, BadCommandsAreRefusedWithAReason) {
    // Each line breaks one rule: unknown command, slot past the last one, key 64 above the
    // maximum, too few words, wrong date format, option 6, unknown fault, write byte 11,
    // non-numeric minor version, a word other than on/off, non-numeric code.
    const char* bad[] = {"fly",
                         "slot 5 empty",
                         "slot 1 101 64 0 1.1.2025 12:00 -",
                         "slot 1 101 1",
                         "slot 1 101 1 0 2025-01-01 12:00 -",
                         "slot 1 101 1 0 1.1.2025 12:00 6",
                         "fault sparks",
                         "fault corrupt-write 11",
                         "version TIRIS x 1",
                         "pacing maybe",
                         "code many"};
    for (const char* line : bad)
        EXPECT_TRUE(run(line).startsWith("hata: ")) << line;
    // None of the refused slot commands reached setSlot, so slot 1 is still empty.
    EXPECT_TRUE(device.slotIsEmpty(1));
}

TEST_F(SimCommandInterpreterTest, CardSavesAndLoadsBack) {
    run("code 987654");
    run("slot 1 101 1 0 01.12.2025 12:00 -");
    // The largest values each field accepts; they must survive the text round trip unchanged.
    run("slot 4 65535 63 63 31.12.9999 23:40 1,2,3,4,5");
    QTemporaryDir dir;
    const QString file = dir.filePath("card.txt");
    EXPECT_EQ(run("save " + file), "tamam");

    SimulatedEncoder other;
    SimCommandInterpreter otherInterpreter(other);
    EXPECT_EQ(otherInterpreter.execute("load " + file).lines.join('\n'), "tamam");
    EXPECT_EQ(otherInterpreter.cardCommands(), interpreter.cardCommands());
    // Unset slots come out as "slot N empty", and day and month are padded to two digits.
    EXPECT_EQ(interpreter.cardCommands(),
              QStringList({"code 987654", "slot 1 101 1 0 01.12.2025 12:00 -", "slot 2 empty", "slot 3 empty",
                           "slot 4 65535 63 63 31.12.9999 23:40 1,2,3,4,5"}));
}

TEST_F(SimCommandInterpreterTest, LoadRefusesOtherCommands) {
    QTemporaryDir dir;
    QFile file(dir.filePath("card.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("code 5\nlay\n");
    file.close();
    const QString answer = run("load " + file.fileName());
    EXPECT_TRUE(answer.startsWith("hata: ")) << answer.toStdString();
    EXPECT_TRUE(answer.contains(QStringLiteral("satır 2"))) << "names the line";
    EXPECT_FALSE(device.cardPresent());
}

} // namespace
