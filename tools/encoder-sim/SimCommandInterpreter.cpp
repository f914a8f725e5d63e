/*
 * Turns text lines from the simulator's console into calls on a SimulatedEncoder and answers with
 * lines of text. execute() splits a line into words and hands them to run(), which either changes
 * the device or returns output; it adds "tamam" on success and turns a CommandError into one
 * "hata: " line. cardCommands() writes the card back as code and slot commands in the same format
 * the parser takes, which is how saveCard() and loadCard() round-trip a card through a file.
 */
#include "SimCommandInterpreter.h"

#include "SimulatedEncoder.h"
#include "SlotCodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <climits>
#include <stdexcept>

namespace {

const char* const HelpText = R"(lay                      kartı varnixe koy
lift                     kartı kaldır
card                     kartın durumu, kodu ve sayfaları
code N                   transponder kodu
slot S empty             S. sayfayı boşalt
slot S ODA ANAHTAR ÜRETİM GG.AA.YYYY SS:DD SEÇENEKLER
                         S. sayfayı doldur (SEÇENEKLER: 1,3 ya da -)
version TIRIS|LEGIC ANA ALT
project-code N
fault none|no-reply [ADET]|partial BAYT [ADET]|bad-check [ADET]|delay MS [ADET]|status N [ADET]
fault lift-after N       N komuttan sonra kart kalkar
fault corrupt-write BAYT [ADET]
                         sonraki yazmalarda sayfanın BAYT. baytı (1-10) bozuk kalır
speed BAUD               hat hızı (bayt aralıkları)
pacing on|off            hat hızına uyulsun mu
device-time MS           her komutta varnixin çalışma süresi
save DOSYA / load DOSYA  kart içeriğini kaydet / yükle
quit)";

// A failed command; its text is the answer.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const QString& text) {
    throw CommandError(text.toStdString());
}

// Rejects anything toInt() cannot read, including text with trailing characters, and any value
// outside low..high, both ends included.
int number(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        refuse(QStringLiteral("'%1' %2 ile %3 arasında bir sayı olmalı").arg(text).arg(low).arg(high));
    return value;
}

void requireWords(const QStringList& words, int count) {
    // words[0] is the command, so count includes it: "code" with no number fails
    // requireWords(words, 2).
    if (words.size() < count)
        refuse(QStringLiteral("'%1' için eksik değer").arg(words.value(0)));
}

// Option n sets bit n - 1: "1,3" gives 1 | 4 = 5, and "-" gives 0.
int optionMask(const QString& text) {
    if (text == QLatin1String("-"))
        return 0;
    int mask = 0;
    for (const QString& option : text.split(QLatin1Char(',')))
        mask |= 1 << (number(option, 1, 5) - 1);
    return mask;
}

// The inverse of optionMask, so a saved list parses back to the same mask; mask 5 prints as "1,3".
QString optionList(int mask) {
    QStringList options;
    for (int option = 1; option <= 5; ++option)
        if (mask & (1 << (option - 1)))
            options << QString::number(option);
    return options.isEmpty() ? QStringLiteral("-") : options.join(QLatin1Char(','));
}

// Produces text that slotCommand() accepts, with day and month padded to two digits and the year
// to four, so a record survives save and load.
QString slotCommandText(int slot, bool empty, const KeySlotRecord& r) {
    if (empty)
        return QStringLiteral("slot %1 empty").arg(slot);
    return QStringLiteral("slot %1 %2 %3 %4 %5.%6.%7 %8:%9 %10")
        .arg(slot)
        .arg(r.roomNumber)
        .arg(r.keyNumber)
        .arg(r.productionNumber)
        .arg(r.checkoutDay, 2, 10, QLatin1Char('0'))
        .arg(r.checkoutMonth, 2, 10, QLatin1Char('0'))
        .arg(r.checkoutYear, 4, 10, QLatin1Char('0'))
        .arg(SlotCodec::hourOf(r.checkoutTimeCode), 2, 10, QLatin1Char('0'))
        .arg(SlotCodec::minuteOf(r.checkoutTimeCode), 2, 10, QLatin1Char('0'))
        .arg(optionList(r.options));
}

} // namespace

SimCommandInterpreter::Result SimCommandInterpreter::execute(const QString& line) {
    Result result;
    // simplified() collapses runs of whitespace, so words are split on single spaces only.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank line returns no lines at all, not even "tamam", and leaves quit false.
    if (words.isEmpty())
        return result;
    try {
        result.lines = run(words, result.quit);
        result.lines << QStringLiteral("tamam");
    } catch (const CommandError& error) {
        // Lines that run() collected are replaced, so a refused command answers with its one error
        // line only.
        result.lines = QStringList{QStringLiteral("hata: ") + QString::fromStdString(error.what())};
    }
    return result;
}

QStringList SimCommandInterpreter::run(const QStringList& words, bool& quit) {
    const QString& command = words.first();
    if (command == QLatin1String("lay")) {
        device_.layCard();
    } else if (command == QLatin1String("lift")) {
        device_.liftCard();
    } else if (command == QLatin1String("card")) {
        return QStringList{device_.cardPresent() ? QStringLiteral("card on") : QStringLiteral("card off")} +
               cardCommands();
    } else if (command == QLatin1String("code")) {
        requireWords(words, 2);
        // The code takes the whole int range, negative values included.
        device_.setTransponderCode(number(words[1], INT_MIN, INT_MAX));
    } else if (command == QLatin1String("slot")) {
        return slotCommand(words);
    } else if (command == QLatin1String("version")) {
        return versionCommand(words);
    } else if (command == QLatin1String("project-code")) {
        requireWords(words, 2);
        device_.setProjectCode(number(words[1], 0, 255));
    } else if (command == QLatin1String("fault")) {
        return faultCommand(words);
    } else if (command == QLatin1String("speed")) {
        requireWords(words, 2);
        device_.setBaudRate(number(words[1], 50, 4000000));
    } else if (command == QLatin1String("pacing")) {
        requireWords(words, 2);
        if (words[1] != QLatin1String("on") && words[1] != QLatin1String("off"))
            refuse(QStringLiteral("pacing on ya da off olmalı"));
        device_.setPacing(words[1] == QLatin1String("on"));
    } else if (command == QLatin1String("device-time")) {
        requireWords(words, 2);
        device_.setDeviceTime(number(words[1], 0, 60000));
    } else if (command == QLatin1String("save") || command == QLatin1String("load")) {
        requireWords(words, 2);
        // The rest of the words form the file name, so a name with spaces works, although runs of
        // spaces inside it shrink to one.
        const QString fileName = words.mid(1).join(QLatin1Char(' '));
        const QString problem = command == QLatin1String("save") ? saveCard(fileName) : loadCard(fileName);
        if (!problem.isEmpty())
            refuse(problem);
    } else if (command == QLatin1String("help")) {
        return QString::fromUtf8(HelpText).split(QLatin1Char('\n'));
    } else if (command == QLatin1String("quit")) {
        quit = true;
    } else {
        refuse(QStringLiteral("bilinmeyen komut '%1' (komutlar için: help)").arg(command));
    }
    return {};
}

QStringList SimCommandInterpreter::slotCommand(const QStringList& words) {
    requireWords(words, 3);
    // Slot numbers run from 1 to SlotCodec::SlotCount; "empty" is checked before the full record
    // is required.
    const int slot = number(words[1], 1, SlotCodec::SlotCount);
    if (words[2] == QLatin1String("empty")) {
        device_.eraseSlot(slot);
        return {};
    }
    requireWords(words, 8);
    static const QRegularExpression datePattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,5})$"));
    static const QRegularExpression timePattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto date = datePattern.match(words[5]);
    const auto time = timePattern.match(words[6]);
    // Format is checked before any field, so a bad date or time is refused before numbers are
    // read.
    if (!date.hasMatch() || !time.hasMatch())
        refuse(QStringLiteral("tarih GG.AA.YYYY, saat SS:DD biçiminde olmalı"));
    KeySlotRecord record;
    record.kind = GuestRoomKind;
    record.roomNumber = number(words[2], 0, SlotCodec::MaxRoomNumber);
    record.keyNumber = number(words[3], 0, SlotCodec::MaxKeyNumber);
    record.productionNumber = number(words[4], 0, 255);
    record.checkoutDay = number(date.captured(1), 0, 255);
    record.checkoutMonth = number(date.captured(2), 0, 255);
    // The date pattern allows up to five year digits, and the range check keeps the year within
    // 0..65535.
    record.checkoutYear = number(date.captured(3), 0, 65535);
    record.checkoutTimeCode =
        SlotCodec::timeCode(number(time.captured(1), 0, 85), number(time.captured(2), 0, 59));
    record.options = optionMask(words[7]);
    // The record is set only after every field has passed, so a refused command leaves the slot as
    // it was.
    device_.setSlot(slot, record);
    return {};
}

QStringList SimCommandInterpreter::faultCommand(const QStringList& words) {
    requireWords(words, 2);
    const QString& kind = words[1];
    using Fault = SimulatedEncoder::Fault;
    // An optional repeat count at the given word, 1 when absent and otherwise 1..1000000.
    auto count = [&](int index) { return words.size() > index ? number(words[index], 1, 1000000) : 1; };
    if (kind == QLatin1String("none")) {
        device_.setFault(Fault::None);
        // "none" also cancels a pending lift-after; the device's setFault(None) is what disarms
        // write corruption.
        device_.liftCardAfter(0);
    } else if (kind == QLatin1String("no-reply")) {
        device_.setFault(Fault::NoReply, 0, count(2));
    } else if (kind == QLatin1String("bad-check")) {
        device_.setFault(Fault::WrongCheckByte, 0, count(2));
    } else if (kind == QLatin1String("partial")) {
        requireWords(words, 3);
        // A partial reply can hold 0 to 11 bytes.
        device_.setFault(Fault::PartialReply, number(words[2], 0, 11), count(3));
    } else if (kind == QLatin1String("delay")) {
        requireWords(words, 3);
        device_.setFault(Fault::DelayedReply, number(words[2], 0, 600000), count(3));
    } else if (kind == QLatin1String("status")) {
        requireWords(words, 3);
        device_.setFault(Fault::Status, number(words[2], 0, 255), count(3));
    } else if (kind == QLatin1String("corrupt-write")) {
        requireWords(words, 3);
        device_.corruptWrites(number(words[2], 1, 10), count(3));
    } else if (kind == QLatin1String("lift-after")) {
        requireWords(words, 3);
        device_.liftCardAfter(number(words[2], 1, 1000000));
    } else {
        refuse(QStringLiteral("bilinmeyen arıza '%1'").arg(kind));
    }
    return {};
}

QStringList SimCommandInterpreter::versionCommand(const QStringList& words) {
    requireWords(words, 4);
    int technology = 0;
    if (words[1] == QLatin1String("TIRIS"))
        technology = SimulatedEncoder::TirisTechnology;
    else if (words[1] == QLatin1String("LEGIC"))
        technology = SimulatedEncoder::LegicTechnology;
    else
        technology = number(words[1], 0, 255);
    device_.setVersion(technology, number(words[2], 0, 255), number(words[3], 0, 255));
    return {};
}

QStringList SimCommandInterpreter::cardCommands() const {
    // The code line comes first and then one line per slot, in order from 1 to SlotCount.
    QStringList lines{QStringLiteral("code %1").arg(device_.transponderCode())};
    for (int slot = 1; slot <= SlotCodec::SlotCount; ++slot)
        lines << slotCommandText(slot, device_.slotIsEmpty(slot), device_.slot(slot));
    return lines;
}

QString SimCommandInterpreter::saveCard(const QString& fileName) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QStringLiteral("%1 yazılamadı: %2").arg(fileName, file.errorString());
    QTextStream out(&file);
    for (const QString& line : cardCommands())
        out << line << '\n';
    out.flush();
    // Errors during writing show up only after the flush, so the check comes after it; an empty
    // string means success.
    return file.error() == QFile::NoError ? QString() : file.errorString();
}

QString SimCommandInterpreter::loadCard(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1 okunamadı: %2").arg(fileName, file.errorString());
    // Lines are split on newlines and trimmed, so CR line endings and surrounding spaces do no
    // harm.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only code and slot lines may change the card from a file; anything else stops the load
        // at that line.
        if (!line.startsWith(QLatin1String("code ")) && !line.startsWith(QLatin1String("slot ")))
            return QStringLiteral("%1 satır %2: yalnız code ve slot satırları olabilir")
                .arg(fileName)
                .arg(i + 1);
        // Lines are applied one at a time through execute(), so lines before a failing one stay
        // applied.
        const Result result = execute(line);
        if (result.lines.value(0).startsWith(QLatin1String("hata: ")))
            return QStringLiteral("%1 satır %2: %3").arg(fileName).arg(i + 1).arg(result.lines[0].mid(6));
    }
    return {};
}
