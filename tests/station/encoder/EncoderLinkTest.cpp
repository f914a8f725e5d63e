/*
 * Exercises EncoderLink over a simulated encoder reached through a serial device. The calls cover
 * version, project and transponder code reads, polling, and writing, reading and erasing slots.
 * Each call returns 0 on success, a device status such as 245 or 253, or a link status such as
 * NoReply, BadReply or Busy. On no reply, a damaged reply or a missing transponder the caller's
 * record is left as it was. Damaged frames raise badReply, traceLine shows frames when tracing is
 * on, and a second exchange started during one is refused. Opening, moving to a new device and
 * open failures close the file, together with SerialPortTexts' advice.
 */
#include "EncoderError.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "GuestKeySlot.h"
#include "SerialPortTexts.h"
#include "SimulatorFixture.h"
#include "SlotCodec.h"
#include "SlotLineText.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

namespace {

using Fault = SimulatedEncoder::Fault;

using EncoderLinkTest = SimulatorFixture;

TEST_F(EncoderLinkTest, VersionProjectCodeAndTransponderCode) {
    device.setVersion(SimulatedEncoder::LegicTechnology, 4, 12);
    device.setProjectCode(77);
    // A negative code shows the reply is read as a signed number.
    device.setTransponderCode(-123456789);
    int technology = -1, major = -1, minor = -1, project = -1;
    QString code;
    ASSERT_EQ(link.ReadEncoderVersion(technology, major, minor), 0);
    EXPECT_EQ(EncoderTexts::versionText(technology, major, minor), QStringLiteral("LEGIC 4.12"));
    ASSERT_EQ(link.ReadProjectCode(project), 0);
    EXPECT_EQ(project, 77);
    ASSERT_EQ(link.ReadTransponderCode(code), 0);
    EXPECT_EQ(code, QStringLiteral("-123456789"));
}

TEST_F(EncoderLinkTest, PollTellsWhetherATransponderLiesOnTheEncoder) {
    EXPECT_GT(link.PollTransponder(), 0);
    device.liftCard();
    EXPECT_EQ(link.PollTransponder(), 0);
}

TEST_F(EncoderLinkTest, WrittenSlotReadsBackWithItsTimeInTwentyMinuteSteps) {
    const KeySlotRecord written =
        guestKeySlot(40101, 5, 3, QDate(2025, 7, 15), SlotCodec::timeCode(13, 45), 0b101);
    // 13:45 is stored as time code 41, which is why the line below reads 13:40.
    ASSERT_EQ(link.WriteSlot(4, written), 0);
    // Byte 3 of the request carried slot 4 and key 5 (0xC5): the device filed key 5 under slot 4.
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(device.slot(4).keyNumber, 5);

    KeySlotRecord read;
    ASSERT_EQ(link.ReadSlot(4, read), 0);
    EXPECT_EQ(read, written);
    EXPECT_EQ(SlotLineText::line(0, read),
              QStringLiteral("Misafir odası 40101/5  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3"));

    // Fields preset to 9 show what a header read leaves alone: only kind, room and key are set.
    KeySlotRecord header{0, 0, 0, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(link.ReadSlotHeader(4, header), 0);
    EXPECT_EQ(header, (KeySlotRecord{GuestRoomKind, 40101, 5, 9, 9, 9, 9, 9, 9}));
}

TEST_F(EncoderLinkTest, ErasedSlotReadsEmptyWhateverDataBytesComeWithIt) {
    ASSERT_EQ(link.WriteSlot(2, guestKeySlot(101, 1)), 0);
    ASSERT_EQ(link.EraseSlot(2), 0);
    // The simulator answers 245 with the slot's old bytes still in the frame.
    KeySlotRecord read = guestKeySlot(7, 7);
    EXPECT_EQ(link.ReadSlot(2, read), EncoderStatus::EmptySlot);
    EXPECT_EQ(read, SlotCodec::emptySlot());
    KeySlotRecord header = guestKeySlot(7, 7);
    EXPECT_EQ(link.ReadSlotHeader(2, header), EncoderStatus::EmptySlot);
    EXPECT_EQ(header.kind, EmptySlotKind);
    EXPECT_EQ(header.roomNumber, 0);
    EXPECT_EQ(header.keyNumber, 0);
    EXPECT_EQ(header.checkoutYear, 2031);
}

TEST_F(EncoderLinkTest, WithoutTransponderCardCommandsAnswer253AndLeaveTheRecord) {
    device.liftCard();
    KeySlotRecord record = guestKeySlot(5, 5);
    EXPECT_EQ(link.ReadSlot(1, record), EncoderStatus::NoTransponder);
    // On 253 the record keeps its earlier contents.
    EXPECT_EQ(record, guestKeySlot(5, 5));
    EXPECT_EQ(SlotLineText::line(EncoderStatus::NoTransponder, record),
              QStringLiteral("  Okunamayan Anahtar"));
    EXPECT_EQ(link.WriteSlot(1, guestKeySlot(1, 1)), EncoderStatus::NoTransponder);
    EXPECT_EQ(link.EraseSlot(1), EncoderStatus::NoTransponder);
}

TEST_F(EncoderLinkTest, RecordsThatDoNotFitTheSlotAreRefusedBeforeSending) {
    EXPECT_THROW(link.WriteSlot(1, guestKeySlot(101, 64)), EncoderError);
    EXPECT_THROW(link.WriteSlot(1, guestKeySlot(65536, 1)), EncoderError);
    KeySlotRecord record;
    EXPECT_THROW(link.ReadSlot(5, record), EncoderError);
    // Key 64, room 65536 and slot 5 are all refused before anything goes on the line, so the
    // device counted no request.
    EXPECT_EQ(device.requestCount(), 0);
}

TEST_F(EncoderLinkTest, CardLiftedBetweenTwoCommands) {
    // The card goes after one request: the poll finds it, the slot read does not.
    device.liftCardAfter(1);
    EXPECT_GT(link.PollTransponder(), 0);
    KeySlotRecord record;
    EXPECT_EQ(link.ReadSlot(1, record), EncoderStatus::NoTransponder);
}

TEST_F(EncoderLinkTest, NoReplyIsAConnectionFailureNotTheCommandCode) {
    device.setFault(Fault::NoReply);
    QSignalSpy badReplies(&link, &EncoderLink::badReply);
    KeySlotRecord record = guestKeySlot(5, 5);
    EXPECT_EQ(link.ReadSlot(1, record), EncoderStatus::NoReply);
    EXPECT_EQ(record, guestKeySlot(5, 5));
    // No reply is not a damaged frame, so badReply is not raised for it.
    EXPECT_EQ(badReplies.count(), 0);
    EXPECT_EQ(SlotLineText::line(EncoderStatus::NoReply, record), QStringLiteral("   ??? Bağlantı Yok"));
    // The encoder answers again: so does the link.
    EXPECT_GT(link.PollTransponder(), 0);
}

TEST_F(EncoderLinkTest, DamagedRepliesAreShownAndNeverUsed) {
    struct Case {
        Fault fault;
        int value;
        int receivedBytes;
    } cases[] = {{Fault::PartialReply, 6, 6}, {Fault::WrongCheckByte, 0, 12}};
    ASSERT_EQ(link.WriteSlot(1, guestKeySlot(101, 2)), 0);
    for (const Case& c : cases) {
        device.setFault(c.fault, c.value);
        QSignalSpy badReplies(&link, &EncoderLink::badReply);
        KeySlotRecord record = guestKeySlot(5, 5);
        EXPECT_EQ(link.ReadSlot(1, record), EncoderStatus::BadReply);
        EXPECT_EQ(record, guestKeySlot(5, 5));
        ASSERT_EQ(badReplies.count(), 1);
        const QString message = badReplies.first().first().toString();
        const QString head = QStringLiteral("Alınan mesaj hatalı! Alınan Mesaj : ");
        EXPECT_TRUE(message.startsWith(head));
        // Every byte received, in hexadecimal.
        const QRegularExpression hexBytes(
            QStringLiteral("^[0-9A-F]{2}( [0-9A-F]{2}){%1}$").arg(c.receivedBytes - 1));
        EXPECT_TRUE(hexBytes.match(message.mid(head.size())).hasMatch()) << message.toStdString();
        // The fault hits one exchange only; the slot written before the loop reads back as room
        // 101.
        EXPECT_EQ(link.ReadSlot(1, record), 0) << "the next exchange is good again";
        EXPECT_EQ(record.roomNumber, 101);
    }
}

TEST_F(EncoderLinkTest, ALateReplyIsNotTakenForTheNextOne) {
    device.setProjectCode(42);
    // The reply comes after the link gave up on it, well inside the quiet time the line must keep
    // before the next exchange.
    EncoderTiming timing = link.timing();
    // With readTotal R, settle is 2R and the reply lands at 1.5R: after the version read gave up
    // and before the quiet time ends, so the project code read must not take that late frame as
    // its own answer.
    timing.settle = 2 * timing.readTotal;
    timing.settleLimit = 3 * timing.settle;
    link.setTiming(timing);
    device.setFault(Fault::DelayedReply, timing.readTotal + timing.readTotal / 2);
    int technology = -1, major = -1, minor = -1;
    EXPECT_EQ(link.ReadEncoderVersion(technology, major, minor), EncoderStatus::NoReply);
    // The version reply arrives while the next exchange would already run.
    int project = -1;
    EXPECT_EQ(link.ReadProjectCode(project), 0);
    EXPECT_EQ(project, 42);
}

TEST_F(EncoderLinkTest, ErrorStatusOfTheDeviceIsPassedOn) {
    device.setFault(Fault::Status, 17);
    KeySlotRecord record;
    const int status = link.ReadSlot(3, record);
    // Any other device status comes back unchanged and is shown by its number.
    EXPECT_EQ(status, 17);
    EXPECT_EQ(SlotLineText::line(status, record), QStringLiteral("   ??? Hata No: 17"));
}

TEST_F(EncoderLinkTest, TraceShowsBothFramesWithByteNames) {
    QSignalSpy trace(&link, &EncoderLink::traceLine);
    link.PollTransponder();
    EXPECT_EQ(trace.count(), 0) << "the trace is off unless switched on";
    link.setTraceEnabled(true);
    link.PollTransponder();
    // One line per frame: the request marked "H>" and the reply "I>", with control bytes named and
    // the other bytes kept as characters.
    ASSERT_EQ(trace.count(), 2);
    const QString nul(QChar(0));
    EXPECT_EQ(trace[0][0].toString(), QStringLiteral("H><EOT>") + nul.repeated(11));
    EXPECT_EQ(trace[1][0].toString(), QStringLiteral("I>") + nul.repeated(3) + QStringLiteral("<SOH>") +
                                          nul.repeated(7) + QStringLiteral("<SOH>"));
    device.setFault(Fault::PartialReply, 2);
    link.PollTransponder();
    ASSERT_EQ(trace.count(), 4);
    // A partial reply is traced with only the bytes that arrived.
    EXPECT_EQ(trace[3][0].toString(), QStringLiteral("I>") + nul.repeated(2));
}

TEST_F(EncoderLinkTest, OnlyOneExchangeRunsAtATime) {
    int nested = 0;
    // Runs at the first event the exchange lets through.
    QTimer::singleShot(0, [&] { nested = link.PollTransponder(); });
    int project = -1;
    EXPECT_EQ(link.ReadProjectCode(project), 0);
    EXPECT_EQ(nested, EncoderStatus::Busy);
    // The refused poll sent nothing, so only one request reached the device.
    EXPECT_EQ(device.requestCount(), 1);
}

TEST_F(EncoderLinkTest, DeviceGoneCountsAsNoReply) {
    server.stop();
    EXPECT_EQ(link.PollTransponder(), EncoderStatus::NoReply);
    int project = -1;
    EXPECT_EQ(link.ReadProjectCode(project), EncoderStatus::NoReply);
    // With no reply the project number is not touched.
    EXPECT_EQ(project, -1);
}

TEST_F(EncoderLinkTest, LineSettingsAPseudoTerminalRefusesAreLetBe) {
    SerialPortSettings settings = link.settings();
    settings.baudRate = 14400;
    settings.dataBits = 7;
    settings.parity = SerialPortSettings::Parity::Even;
    settings.stopBits = SerialPortSettings::StopBits::Two;
    settings.dtr = SerialPortSettings::DtrMode::On;
    settings.rts = SerialPortSettings::RtsMode::On;
    // Settings the pseudo terminal refuses neither throw nor stop the link; the link still
    // remembers what it was given.
    EXPECT_NO_THROW(link.applySettings(settings));
    EXPECT_EQ(link.settings(), settings);
    EXPECT_GT(link.PollTransponder(), 0);
}

TEST_F(EncoderLinkTest, ANewDevicePathMovesTheLinkToThatDevice) {
    SimulatedEncoder other;
    EncoderSimServer otherServer(other);
    otherServer.start();
    SerialPortSettings settings = link.settings();
    settings.devicePath = otherServer.devicePath();
    // The new path moves the link: the poll reaches the second encoder, which counts one request
    // and has no card.
    link.applySettings(settings);
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.PollTransponder(), 0) << "no card lies on the second encoder";
    EXPECT_EQ(other.requestCount(), 1);
}

TEST(EncoderLinkOpen, MissingDeviceAndTakenPortAreNamed) {
    EncoderLink missing;
    SerialPortSettings settings;
    settings.devicePath = QStringLiteral("/dev/ttyVELMORA9");
    missing.applySettings(settings);
    try {
        missing.open();
        FAIL() << "opened a missing device";
    } catch (const EncoderError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/dev/ttyVELMORA9"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("bulunamadı"))) << error.what();
    }
    // After a failed open the link answers a poll with NoReply instead of throwing.
    EXPECT_EQ(missing.PollTransponder(), EncoderStatus::NoReply);

    SimulatedEncoder device;
    EncoderSimServer server(device);
    server.start();
    settings.devicePath = server.devicePath();
    EncoderLink first;
    first.applySettings(settings);
    first.open();
    EncoderLink second;
    second.applySettings(settings);
    try {
        // The first link holds the device open, so the second open fails with a message naming the
        // path and "kullanılıyor".
        second.open();
        FAIL() << "opened a port that is in use";
    } catch (const EncoderError& error) {
        EXPECT_TRUE(error.message().contains(server.devicePath())) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("kullanılıyor"))) << error.what();
    }
}

TEST(SerialPortTexts, EachOpenCauseHasItsAdvice) {
    const QString path = QStringLiteral("/dev/ttyS0");
    using Cause = SerialPortTexts::OpenCause;
    // The permission advice names the "dialout" group; for other causes the text ends with the
    // path and the system's own reason in parentheses.
    EXPECT_TRUE(
        SerialPortTexts::openFailure(path, Cause::NoPermission, {}).contains(QStringLiteral("dialout")));
    EXPECT_TRUE(SerialPortTexts::openFailure(path, Cause::Other, QStringLiteral("I/O error"))
                    .endsWith(QStringLiteral("/dev/ttyS0 (I/O error)")));
}

} // namespace
