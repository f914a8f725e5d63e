/*
 * Runs one technician command against the card encoder and turns the encoder's status into the
 * tool's exit code. run parses the command line and, for write, builds the key record through
 * parseKey before any port is opened. It then sets up an EncoderLink and passes it to runCommand,
 * which checks the slot number and picks the command. Every path that has a status ends in finish,
 * poll, readSlot or writeSlot, and these share out_, err_ and verify_.
 */
#include "EncoderTool.h"

#include "EncoderError.h"
#include "EncoderLink.h"
#include "EncoderProtocol.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "SlotCodec.h"
#include "SlotLineText.h"
#include "SlotVerification.h"
#include "VelmoraVersion.h"

#include <QCommandLineParser>
#include <QDate>
#include <QRegularExpression>

namespace {

// Printed to out_ for --help and to err_ after any command-line error, with exit code 3.
const char* const Usage = R"(Kullanım: velmora-encoder [--port AYGIT] [--baud HIZ] [--trace] KOMUT
(--trace: iletişim izi; adı olmayan kontrol baytları <00> gibi yazılır)
       velmora-encoder --help | --version
Komutlar:
  poll                 varnix üzerinde transponder var mı
  version              varnixin teknolojisi ve sürümü
  project-code         proje kodu
  code                 transponder kodu
  read SAYFA           sayfayı (1-4) oku
  erase SAYFA          sayfayı sil
  write SAYFA --room ODA --key ANAHTAR --production ÜRETİM --checkout "gg.aa.yyyy SS:DD" [--options 1,3] [--verify]
                       sayfaya misafir anahtarı yaz (--verify: geri okuyup karşılaştır))";

// A whole number within the bounds, or a reason.
QString toNumber(const QString& text, const QString& name, int low, int high, int& value) {
    // The bounds are inclusive, and value is written even when the text is refused. For example,
    // toNumber("70", "Saat", 0, 23, h) sets h to 70 and returns the range reason.
    bool ok = false;
    value = text.toInt(&ok);
    if (!ok)
        return QStringLiteral("%1 bir sayı olmalı: '%2'").arg(name, text);
    if (value < low || value > high)
        return QStringLiteral("%1 %2 ile %3 arasında olmalı: %4").arg(name).arg(low).arg(high).arg(value);
    return {};
}

// A trace line for the terminal: the control bytes without a name are written in hex, like <00>.
QString printable(const QString& line) {
    // Only code points below 0x20 are replaced, as two lowercase hex digits, so a carriage return
    // becomes <0d>. Everything else is copied unchanged.
    QString text;
    for (const QChar c : line)
        text += c.unicode() < 0x20 ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                   : QString(c);
    return text;
}

} // namespace

QString EncoderTool::parseKey(const QString& room, const QString& key, const QString& production,
                              const QString& checkout, const QString& options, KeySlotRecord& record) {
    // --production may be left out; --room, --key and --checkout may not.
    if (room.isEmpty() || key.isEmpty() || checkout.isEmpty())
        return QStringLiteral("write için --room, --key ve --checkout gerekli.");
    // Starts from a default record, so nothing from the caller's record survives into the key,
    // including option bits that are ORed in below.
    record = KeySlotRecord{};
    record.kind = GuestRoomKind;
    if (QString problem =
            toNumber(room, QStringLiteral("Oda numarası"), 0, SlotCodec::MaxRoomNumber, record.roomNumber);
        !problem.isEmpty())
        return problem;
    if (QString problem =
            toNumber(key, QStringLiteral("Anahtar numarası"), 0, SlotCodec::MaxKeyNumber, record.keyNumber);
        !problem.isEmpty())
        return problem;
    // A missing production number counts as 0 and must lie in 0..63.
    if (QString problem = toNumber(production.isEmpty() ? QStringLiteral("0") : production,
                                   QStringLiteral("Üretim numarası"), 0, 63, record.productionNumber);
        !problem.isEmpty())
        return problem;

    // Day, month and hour take one or two digits, the minute exactly two and the year any count,
    // separated by a single space. Surrounding blanks are trimmed. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d+) (\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(checkout.trimmed());
    if (!match.hasMatch())
        return QStringLiteral("Ayrılış \"gg.aa.yyyy SS:DD\" biçiminde olmalı: '%1'").arg(checkout);
    int year = 0, hour = 0, minute = 0;
    // The year goes through toNumber because \d+ may be 0 or too long for an int; it must lie in
    // 1..9999.
    if (QString problem = toNumber(match.captured(3), QStringLiteral("Yıl"), 1, 9999, year);
        !problem.isEmpty())
        return problem;
    // QDate turns down impossible days, such as 31 in a 30-day month or 29 February outside a leap
    // year.
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return QStringLiteral("Ayrılış tarihi geçersiz: '%1'").arg(checkout);
    // The specific hour or minute reason is dropped for one message about the whole checkout text.
    // For example, "24:00" fails on the hour.
    if (!toNumber(match.captured(4), QStringLiteral("Saat"), 0, 23, hour).isEmpty() ||
        !toNumber(match.captured(5), QStringLiteral("Dakika"), 0, 59, minute).isEmpty())
        return QStringLiteral("Ayrılış saati geçersiz: '%1'").arg(checkout);
    record.checkoutDay = date.day();
    record.checkoutMonth = date.month();
    record.checkoutYear = date.year();
    // The record keeps only SlotCodec's code for the time, not the hour and minute.
    record.checkoutTimeCode = SlotCodec::timeCode(hour, minute);

    // Each number 1..5 sets bit number-1, so "1,3" gives options 5. Repeated numbers set the same
    // bit again, and empty parts such as in "1,,3" are skipped.
    for (const QString& option : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int number = 0;
        if (QString problem = toNumber(option.trimmed(), QStringLiteral("Seçenek"), 1, 5, number);
            !problem.isEmpty())
            return problem;
        record.options |= 1 << (number - 1);
    }
    return {};
}

int EncoderTool::run(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("komut"),
                                 QStringLiteral("poll, version, project-code, code, read, erase, write"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Seri port aygıtı."),
                                  QStringLiteral("AYGIT"), QStringLiteral("/dev/ttyS0"));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Hız."), QStringLiteral("HIZ"),
                                  QStringLiteral("9600"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("İletişimi göster."));
    const QCommandLineOption room(QStringLiteral("room"), {}, QStringLiteral("ODA"));
    const QCommandLineOption key(QStringLiteral("key"), {}, QStringLiteral("ANAHTAR"));
    const QCommandLineOption production(QStringLiteral("production"), {}, QStringLiteral("ÜRETİM"));
    const QCommandLineOption checkout(QStringLiteral("checkout"), {}, QStringLiteral("TARİH"));
    const QCommandLineOption options(QStringLiteral("options"), {}, QStringLiteral("SEÇENEKLER"));
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("Yazılanı geri okuyup karşılaştır."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Yardım."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Sürüm."));
    parser.addOptions({port, baud, trace, room, key, production, checkout, options, verify, help, version});
    // parse is used rather than process, so a bad line comes back as exit code 3 instead of ending
    // the program. --help wins over --version, and both win over a missing command.
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        out_ << QString::fromUtf8(Usage) << '\n';
        return Success;
    }
    if (parsed && parser.isSet(version)) {
        out_ << QStringLiteral("velmora-encoder %1").arg(QLatin1String(VelmoraVersion)) << '\n';
        return Success;
    }
    if (!parsed || parser.positionalArguments().isEmpty()) {
        if (!parser.errorText().isEmpty())
            err_ << parser.errorText() << '\n';
        err_ << QString::fromUtf8(Usage) << '\n';
        return UsageError;
    }
    const QStringList positional = parser.positionalArguments();
    // Kept as a member so writeSlot can see it without another parameter.
    verify_ = parser.isSet(verify);

    KeySlotRecord record;
    // The key is checked before the port is opened, so a bad write line never reaches the device.
    if (positional.first() == QLatin1String("write")) {
        const QString problem = parseKey(parser.value(room), parser.value(key), parser.value(production),
                                         parser.value(checkout), parser.value(options), record);
        if (!problem.isEmpty()) {
            err_ << problem << '\n';
            return UsageError;
        }
    }
    SerialPortSettings settings;
    settings.port.clear();
    settings.devicePath = parser.value(port);
    // --baud defaults to 9600 and must be a whole number in 1..4000000.
    if (const QString problem =
            toNumber(parser.value(baud), QStringLiteral("Hız"), 1, 4000000, settings.baudRate);
        !problem.isEmpty()) {
        err_ << problem << '\n';
        return UsageError;
    }

    EncoderLink link;
    // Bad replies always reach stderr; the trace lines are connected only with --trace.
    QObject::connect(&link, &EncoderLink::badReply,
                     [this](const QString& message) { err_ << printable(message) << '\n'; });
    if (parser.isSet(trace)) {
        link.setTraceEnabled(true);
        QObject::connect(&link, &EncoderLink::traceLine,
                         [this](const QString& line) { err_ << printable(line) << '\n'; });
    }
    // An EncoderError thrown while applying the settings, opening the port or running the command
    // gives exit code 3.
    try {
        link.applySettings(settings);
        link.open();
        return runCommand(link, positional, record);
    } catch (const EncoderError& error) {
        err_ << error.message() << '\n';
        return UsageError;
    }
}

// Extra positional arguments are ignored. A missing slot number reaches toNumber as an empty
// string, fails to parse and gives exit code 3 before the encoder is asked anything.
int EncoderTool::runCommand(EncoderLink& link, const QStringList& positional, const KeySlotRecord& key) {
    const QString& command = positional.first();
    int slot = 0;
    if (command == QLatin1String("read") || command == QLatin1String("erase") ||
        command == QLatin1String("write")) {
        const QString problem =
            toNumber(positional.value(1), QStringLiteral("Sayfa numarası"), 1, SlotCodec::SlotCount, slot);
        if (!problem.isEmpty()) {
            err_ << problem << '\n';
            return UsageError;
        }
    }
    if (command == QLatin1String("poll"))
        return poll(link);
    if (command == QLatin1String("version")) {
        int technology = 0, major = 0, minor = 0;
        const int status = link.ReadEncoderVersion(technology, major, minor);
        return finish(status, EncoderTexts::versionText(technology, major, minor));
    }
    if (command == QLatin1String("project-code")) {
        int code = 0;
        const int status = link.ReadProjectCode(code);
        return finish(status, EncoderTexts::projectCodeText(code));
    }
    if (command == QLatin1String("code")) {
        QString code;
        const int status = link.ReadTransponderCode(code);
        return finish(status, EncoderTexts::transponderCodeText(code));
    }
    if (command == QLatin1String("read"))
        return readSlot(link, slot);
    if (command == QLatin1String("erase"))
        return finish(link.EraseSlot(slot), QStringLiteral("Sayfa %1 silindi.").arg(slot));
    if (command == QLatin1String("write"))
        return writeSlot(link, slot, key);
    err_ << QStringLiteral("Bilinmeyen komut: %1").arg(command) << '\n' << QString::fromUtf8(Usage) << '\n';
    return UsageError;
}

// The raw exchange is used because NoTransponder is a real answer here. Its message is printed,
// yet it still gives exit code 1; other statuses go to finish without text.
int EncoderTool::poll(EncoderLink& link) {
    const EncoderReply reply = link.exchange(EncoderProtocol::pollRequest());
    const int status = reply.status();
    if (status != EncoderStatus::Success && status != EncoderStatus::NoTransponder)
        return finish(status, {});
    // Presence follows only from pollResult being positive, not from the status.
    const bool present = EncoderProtocol::pollResult(reply) > 0;
    out_ << (present ? QStringLiteral("Transponder var.") : QStringLiteral("Transponder yok.")) << '\n';
    return status == EncoderStatus::Success ? Success : EncoderStatusError;
}

// Only link failures end without output. Another encoder status still prints the slot line from
// SlotLineText and gives exit code 1, and the checkout and options line follows only on success.
int EncoderTool::readSlot(EncoderLink& link, int slot) {
    KeySlotRecord record;
    const int status = link.ReadSlot(slot, record);
    if (EncoderStatus::isLinkFailure(status))
        return finish(status, {});
    out_ << QStringLiteral("Sayfa %1: ").arg(slot) << SlotLineText::line(status, record) << '\n';
    if (status == EncoderStatus::Success)
        out_ << QStringLiteral("Ayrılış: %1.%2.%3 %4  Seçenekler: %5")
                     .arg(record.checkoutDay, 2, 10, QLatin1Char('0'))
                     .arg(record.checkoutMonth, 2, 10, QLatin1Char('0'))
                     .arg(record.checkoutYear)
                     .arg(SlotLineText::checkoutTime(record.checkoutTimeCode))
                     .arg(SlotLineText::optionList(record.options))
              << '\n';
    return status == EncoderStatus::Success ? Success : EncoderStatusError;
}

int EncoderTool::writeSlot(EncoderLink& link, int slot, const KeySlotRecord& key) {
    // The description is built from the requested key before writing, so it is printed even when
    // the write itself fails.
    const QString line = SlotLineText::kindLine(key);
    const int status = link.WriteSlot(slot, key);
    // A failed write, or any write without --verify, is reported by finish. Only a successful
    // write with --verify is read back.
    if (status != EncoderStatus::Success || !verify_)
        return finish(status, QStringLiteral("Sayfa %1 yazıldı: ").arg(slot) + line);
    const SlotVerification::Result check = SlotVerification::verify(link, slot, key);
    if (check.passed()) {
        out_ << QStringLiteral("Sayfa %1 yazıldı ve doğrulandı: ").arg(slot) << line << '\n';
        return Success;
    }
    err_ << QStringLiteral("Programlamada hata var! ") << SlotVerification::failureText(check) << '\n';
    // A read-back that failed on the link gives exit code 2; a key that read back differently
    // gives 4.
    return EncoderStatus::isLinkFailure(check.status) ? LinkFailure : VerifyFailed;
}

// Prints the text for a good answer, or why the command failed, and gives the exit code.
int EncoderTool::finish(int status, const QString& text) {
    // Success with empty text prints nothing, as poll relies on when it passes {}.
    if (status == EncoderStatus::Success) {
        if (!text.isEmpty())
            out_ << text << '\n';
        return Success;
    }
    // Link failures (no reply, damaged reply) are kept apart from an encoder's own error status:
    // exit code 2 against 1, each with its own text.
    if (EncoderStatus::isLinkFailure(status)) {
        err_ << EncoderTexts::linkFailureText(status) << '\n';
        return LinkFailure;
    }
    err_ << EncoderTexts::errorText(status) << '\n';
    return EncoderStatusError;
}
