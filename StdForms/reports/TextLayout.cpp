/*
 * Fills a text layout line by line. Bracketed slots on ordinary lines become header values, taken
 * from the master records or from fixed program values. The first line holding both braces is
 * repeated once for each detail record, with group headers, group and grand totals and a record
 * count around it. Fill drives the pass: it turns printer command brackets into characters,
 * switches the detail records when a statement marker appears, and hands each line to HeaderFiller
 * or to one DetailFiller. Each value is fitted to exactly its slot's width, so the layout's
 * columns stay where they were drawn.
 */
#include "TextLayout.h"

#include "AbortOperation.h"
#include "AmountInWords.h"
#include "InputFailure.h"

#include <QLocale>
#include <cmath>

// The line after a line holding this marker is an SQL statement, and its rows replace the detail
// records.
const QString TextLayout::kStatementMarker = QStringLiteral(">>>>>>>>>>>>>>>");
const QString TextLayout::kBadPrinterCommand =
    QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı");

namespace {

// A filled line holding this character is written as two lines, split at this character, which is
// dropped.
constexpr QChar kSplit = u'é';
constexpr QChar kEuro = u'€';

enum class Align { Left, Right, Centre };

// An index out of range gives the null character, so checks for a mark past the end simply fail.
QChar At(const QString& text, qsizetype index) {
    return index >= 0 && index < text.size() ? text[index] : QChar();
}

bool IsNumber(LayoutFieldKind kind) {
    return kind == LayoutFieldKind::Integer || kind == LayoutFieldKind::Float ||
           kind == LayoutFieldKind::Currency;
}

// Turkish grouping: 1234.5 with two decimals gives "1.234,50".
QString Grouped(double number, int decimals) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(number, 'f', decimals);
}

// The value in exactly `width` columns; brackets inside it print as blanks.
QString Fit(QString text, int width, Align align) {
    text.replace(u'[', u' ').replace(u']', u' ');
    // A value too long for its slot keeps its first `width` characters. Centring puts the odd
    // blank on the right: 5 free columns give 2 blanks before and 3 after.
    if (text.size() >= width)
        return text.left(width);
    const int room = width - int(text.size());
    if (align == Align::Right)
        return QString(room, u' ') + text;
    if (align == Align::Centre)
        return QString(room / 2, u' ') + text + QString(room - room / 2, u' ');
    return text + QString(room, u' ');
}

// A slot in square brackets: where it starts, how wide it is, what it holds.
struct Slot {
    int start = 0;
    int width = 0;
    QString content;
};

// Example: "Ad:[ADI   ]" gives one slot that starts at 3, is 8 columns wide including the
// brackets, and holds "ADI   ". An unclosed bracket ends the search, and slots do not nest.
QList<Slot> SlotsOf(const QString& line) {
    QList<Slot> found;
    for (int at = line.indexOf(u'['); at >= 0; at = line.indexOf(u'[', at + 1)) {
        const int end = line.indexOf(u']', at + 1);
        if (end < 0)
            break;
        found << Slot{at, end - at + 1, line.mid(at + 1, end - at - 1)};
        at = end;
    }
    return found;
}

// "*M" and "/M" anywhere scale a number by a million; ":" in a name drops itself and the
// character after it.
struct Name {
    QString text;
    double scale = 1;
};

// When both marks appear, "/M" wins because it is set last.
Name ReadName(QString text) {
    Name name;
    if (text.contains(QStringLiteral("*M"))) {
        name.scale = 1e6;
        text.remove(QStringLiteral("*M"));
    }
    if (text.contains(QStringLiteral("/M"))) {
        name.scale = 1e-6;
        text.remove(QStringLiteral("/M"));
    }
    // The search restarts at the same place because the removal pulled the following characters
    // back to it: "TUTAR:X" gives "TUTAR".
    for (int colon = text.indexOf(u':'); colon >= 0; colon = text.indexOf(u':', colon))
        text.remove(colon, 2);
    name.text = text;
    return name;
}

QString DateText(const QString& name, const QDateTime& at) {
    const QString upper = name.toUpper();
    // A date field whose name mentions SAAT or TIME shows its time; any other date field shows its
    // date.
    if (upper.contains(QStringLiteral("SAAT")) || upper.contains(QStringLiteral("TIME")))
        return at.toString(QStringLiteral("HH:mm"));
    return at.toString(QStringLiteral("dd.MM.yyyy"));
}

template <typename Records> std::optional<LayoutValue> FieldOf(Records* records, const QString& name) {
    if (!records)
        return std::nullopt;
    // A name that starts with a dot is a 0-based field index, so ".3" is the fourth field. A dot
    // followed by anything that is not a number finds nothing.
    if (name.startsWith(u'.')) {
        bool isIndex = false;
        const int index = name.mid(1).toInt(&isIndex);
        return isIndex ? records->FieldAt(index) : std::nullopt;
    }
    return records->Field(name);
}

// --- header and footer lines --------------------------------------------------------------

class HeaderFiller {
public:
    HeaderFiller(const TextLayoutContext& context, LayoutRecords* master)
        : context_(context), master_(master) {}

    // Each slot is replaced by exactly as many characters as it is wide, so the line keeps its
    // length.
    QString Fill(const QString& line) const {
        QString filled = line;
        const QList<Slot> found = SlotsOf(line);
        for (auto slot = found.crbegin(); slot != found.crend(); ++slot)
            filled.replace(slot->start, slot->width, Value(*slot));
        return filled;
    }

private:
    QString Value(const Slot& slot) const {
        // Blanks inside the slot only pad it. The first character left may be a mark that sets the
        // format.
        QString text = slot.content;
        text.remove(u' ');
        QChar mark = text.isEmpty() ? QChar() : text[0];
        int decimals = -1;
        Align align = Align::Left;
        bool words = false;
        if (mark == u'$' || mark == kEuro) {
            decimals = 2;
            align = Align::Right;
        } else if (mark == u'>') {
            decimals = 0; // 2 for a currency field, below
            align = Align::Right;
        } else if (mark == u'~') {
            const QChar digit = At(text, 1);
            // Example: "~3TUTAR" shows TUTAR right-aligned with three decimals; the digit is
            // dropped before the name is read.
            decimals = digit.isDigit() ? digit.digitValue() : 2;
            align = Align::Right;
            text.remove(1, 1);
        } else if (mark == u':') {
            align = Align::Centre;
        } else if (mark == u'%') {
            words = true;
        } else {
            mark = QChar();
        }
        if (!mark.isNull())
            text.remove(0, 1);
        const Name name = ReadName(text);
        return Fit(Text(name, mark, decimals, words), slot.width, align);
    }

    QString Text(const Name& name, QChar mark, int decimals, bool words) const {
        // Fixed names are checked first. Most must match exactly as written; only UNVAN1 and the
        // heading name match in any case. Anything else is looked up as a master field, and a
        // field that cannot be found prints "UNDEFINED".
        const QString upper = name.text.toUpper();
        if (name.text == QStringLiteral("PYETKILI"))
            return context_.user;
        if (name.text == QStringLiteral("GTARIH"))
            return context_.today.toString(QStringLiteral("dd.MM.yyyy"));
        if (name.text == QStringLiteral("BUGUN"))
            return context_.programDate.toString(QStringLiteral("dd.MM.yyyy"));
        // Example: "BUGUN+7" is the program date seven days on; a suffix that is not a number adds
        // nothing.
        if (name.text.startsWith(QStringLiteral("BUGUN+")))
            return context_.programDate.addDays(name.text.mid(6).toInt())
                .toString(QStringLiteral("dd.MM.yyyy"));
        if (name.text == QStringLiteral("FILITRE") || upper == QStringLiteral("UNVAN1"))
            return QString();
        if (name.text == QStringLiteral("UNVAN2"))
            return context_.secondTitle;
        if (name.text == QStringLiteral("BUSAAT"))
            return context_.now.toString(QStringLiteral("HH:mm"));
        if (upper == QStringLiteral("VELMORA"))
            return context_.heading;
        const std::optional<LayoutValue> field = FieldOf(master_, name.text);
        if (!field)
            return QStringLiteral("UNDEFINED");
        if (field->value.isNull())
            return QString();
        if (field->kind == LayoutFieldKind::DateTime)
            return DateText(name.text, field->value.toDateTime());
        bool isNumber = false;
        // The "*M" or "/M" scale is applied before any formatting, the amount in words included.
        const double number = field->value.toDouble(&isNumber) * name.scale;
        if (words)
            return AmountInWords(number);
        // Values that are not numbers print as stored, and so does a non-numeric field without a
        // mark. A text field that holds a number and carries a mark is formatted as a number.
        if (!isNumber || (mark.isNull() && !IsNumber(field->kind)))
            return field->value.toString();
        if (decimals < 0) // no mark: floats and currency with two decimals, whole numbers as they are
            decimals = field->kind == LayoutFieldKind::Integer ? -1 : 2;
        if (mark == u'>' && field->kind == LayoutFieldKind::Currency)
            decimals = 2;
        // Whole numbers are cut to an integer, not rounded.
        if (decimals < 0)
            return QString::number(qint64(number));
        return Grouped(number, decimals);
    }

    const TextLayoutContext& context_;
    LayoutRecords* master_;
};

// --- the detail line ------------------------------------------------------------------------

// One slot of the detail line and what it asks for.
struct DetailSlot {
    Slot slot;
    int group = 0; // 1 "^", 2 "_"
    bool summed = false;
    bool recordNumber = false;
    int decimals = -1; // -1: by the field
    Align align = Align::Left;
    Name name;
    // A computed column: field a o field b of the record, or with running totals.
    bool computed = false;
    bool running = false;
    // 1-based positions, in the detail line, of the slots whose numbers the computed column reads.
    int first = 0, second = 0;
    QChar operation;
    bool balanceLabel = false; // "BA": (B), (-), (A)
};

// The group mark and the "&" and "#" checks read the raw content, blanks included. The format mark
// is read from the content with blanks removed, after any group mark. "BA" anywhere in the raw
// content asks for the balance label.
DetailSlot ReadDetailSlot(const Slot& slot) {
    DetailSlot detail;
    detail.slot = slot;
    const QString& raw = slot.content;
    QString text = raw;
    text.remove(u' ');
    const QChar first = At(raw, 0);
    if (first == u'^' || first == u'_')
        detail.group = first == u'^' ? 1 : 2;
    detail.balanceLabel = raw.contains(QStringLiteral("BA"));
    // Example: " &01-02 " subtracts the second slot's number from the first's, and "&&" would give
    // the running difference of their totals. Slot positions are always read as two characters.
    if (At(raw, 1) == u'&') {
        detail.computed = true;
        detail.running = At(raw, 2) == u'&';
        const int at = detail.running ? 3 : 2;
        detail.first = raw.mid(at, 2).toInt();
        detail.operation = At(raw, at + 2);
        detail.second = raw.mid(at + 3, 2).toInt();
        detail.summed = true;
        detail.decimals = 2;
        detail.align = Align::Right;
        return detail;
    }
    if (At(raw, 1) == u'#') {
        detail.recordNumber = true;
        detail.align = Align::Right;
        return detail;
    }
    // Marks: "$" or "€" sum with two decimals, and "+" sums with the field's own decimals. "~"
    // sums and "|" does not; each takes an optional decimals digit, defaulting to 2 and 0. ">"
    // only right-aligns and ":" centres.
    int at = detail.group ? 1 : 0;
    const QChar mark = At(text, at);
    if (mark == u'$' || mark == kEuro) {
        detail.summed = true;
        detail.decimals = 2;
    } else if (mark == u'+') {
        detail.summed = true;
    } else if (mark == u'~' || mark == u'|') {
        detail.summed = mark == u'~';
        const QChar digit = At(text, at + 1);
        detail.decimals = digit.isDigit() ? digit.digitValue() : (mark == u'~' ? 2 : 0);
        if (digit.isDigit())
            ++at;
    } else if (mark != u'>' && mark != u':') {
        // Stepping back makes the name start right after any group mark and keeps the column
        // left-aligned below.
        --at; // no mark
    }
    if (mark == u':')
        detail.align = Align::Centre;
    else if (at >= (detail.group ? 1 : 0))
        detail.align = Align::Right;
    // Example: "~1TUTAR" is a summed, right-aligned TUTAR with one decimal; "ADI" is a
    // left-aligned field with the field's own decimals.
    detail.name = ReadName(text.mid(at + 1));
    return detail;
}

// Running totals of the summed slots at the three levels.
struct Totals {
    // Each list has one entry per slot, indexed like the detail line's slots; only summed slots
    // add to them.
    QList<double> sub, group, grand;
    int subCount = 0, groupCount = 0;
};

class DetailFiller {
public:
    // For the layouts in the list below, only records whose KODU is three characters long are
    // summed; the name check ignores case.
    DetailFiller(const TextLayoutContext& context, const QString& line, LayoutRecords& records)
        : context_(context), line_(line), records_{records} {
        for (const Slot& slot : SlotsOf(line))
            slots_ << ReadDetailSlot(slot);
        totals_.sub = totals_.group = totals_.grand = QList<double>(slots_.size(), 0.0);
        for (const DetailSlot& slot : slots_)
            hasSubGroups_ = hasSubGroups_ || slot.group == 2;
        static const QStringList onlyThreeCharacterCodes = {"FMIZAN.LST",     "FMIZAN0.LST",  "FMIZAN1.LST",
                                                            "FMIZAN2.LST",    "FMIZAN3.LST",  "FMIZANX.LST",
                                                            "FMIZANKUM0.LST", "FMUHFISI.RPF", "YEVDEF.RPR"};
        onlyThreeCharacterCodes_ = onlyThreeCharacterCodes.contains(context.layoutName.toUpper());
    }

    // For each record: fill the line, close and open groups where a group or subgroup value
    // changed, add to the totals, then write the line. A group's header therefore comes before its
    // first record, and a closed group's totals never include the record that changed it.
    QStringList Lines() {
        QStringList lines;
        QString group, sub;
        bool any = records_.First();
        while (any) {
            ++records_.number;
            QList<double> numbers;
            QString groupValue, subValue;
            const QString filled = FillRecord(numbers, groupValue, subValue);
            // The number counts records from 1 and is the value shown by a "#" slot.
            const bool firstRecord = records_.number == 1;
            const bool hasGroup =
                std::any_of(slots_.cbegin(), slots_.cend(), [](auto& s) { return s.group == 1; });
            if (hasGroup && (firstRecord || groupValue != group)) {
                // A change of group first closes the subgroup if it still has counted records,
                // then the group itself, except on the first record when no group is open yet.
                if (hasSubGroups_ && totals_.subCount > 0)
                    CloseGroup(lines, 2, false);
                if (!firstRecord)
                    CloseGroup(lines, 1, false);
                OpenGroup(lines, 1, groupValue);
                group = groupValue;
                sub = QString();
                subOpen_ = false;
            }
            // Subgroups restart under each new group, because the group change marks no subgroup
            // as open.
            if (hasSubGroups_ && (!subOpen_ || subValue != sub)) {
                if (subOpen_)
                    CloseGroup(lines, 2, false);
                OpenGroup(lines, 2, subValue);
                sub = subValue;
                subOpen_ = true;
            }
            AddToTotals(numbers);
            lines << Split(Bold(filled));
            ++count_;
            any = records_.Next();
        }
        // With no records nothing is closed, but the rule and a grand totals line, with zeros in
        // its summed slots, are still written.
        if (hasSubGroups_ && totals_.subCount > 0)
            CloseGroup(lines, 2, true);
        if (std::any_of(slots_.cbegin(), slots_.cend(), [](auto& s) { return s.group == 1; }) && count_ > 0)
            CloseGroup(lines, 1, true);
        lines << RuleLine();
        lines << TotalsLine(totals_.grand);
        return lines;
    }

    int Count() const { return count_; }

private:
    // Two passes. Every field slot is read first, so a computed slot can use the number of any
    // field slot in the same record. Computed slots are then done in order, so one can use an
    // earlier computed slot but sees 0 for a later one. A value that is not a number leaves its
    // number at 0.
    QString FillRecord(QList<double>& numbers, QString& groupValue, QString& subValue) {
        QString filled = Blank(line_);
        numbers = QList<double>(slots_.size(), 0.0);
        QStringList texts(slots_.size());
        for (int i = 0; i < slots_.size(); ++i) {
            const DetailSlot& slot = slots_[i];
            if (slot.computed)
                continue;
            texts[i] = SlotText(slot, numbers[i]);
            // The group and subgroup keys are the slot's formatted text, not the raw value.
            if (slot.group == 1)
                groupValue = texts[i];
            if (slot.group == 2)
                subValue = texts[i];
        }
        // Computed columns read the other fields of the record, and the running totals.
        for (int i = 0; i < slots_.size(); ++i) {
            const DetailSlot& slot = slots_[i];
            if (!slot.computed)
                continue;
            numbers[i] = Computed(slot, numbers);
            texts[i] = Formatted(slot, numbers[i]);
        }
        for (int i = slots_.size() - 1; i >= 0; --i)
            filled.replace(slots_[i].slot.start, slots_[i].slot.width,
                           Fit(texts[i], slots_[i].slot.width, slots_[i].align));
        return filled;
    }

    QString SlotText(const DetailSlot& slot, double& number) {
        if (slot.recordNumber) {
            number = records_.number;
            return QString::number(records_.number);
        }
        if (slot.name.text.isEmpty())
            return QString();
        // A field already known to be bad is not looked up again and stays empty.
        const std::optional<LayoutValue> field =
            badFields_.contains(slot.name.text) ? std::nullopt : FieldOf(&records_, slot.name.text);
        if (!field) {
            BadField(slot.name.text);
            return QString();
        }
        if (field->value.isNull())
            return QString();
        if (field->kind == LayoutFieldKind::DateTime)
            return DateText(slot.name.text, field->value.toDateTime());
        bool isNumber = false;
        const double value = field->value.toDouble(&isNumber) * slot.name.scale;
        if (!IsNumber(field->kind) || !isNumber)
            return field->value.toString();
        number = value;
        int decimals = slot.decimals;
        // Unlike the header, a float field whose slot sets no decimals shows none. Only a currency
        // field, or a name holding "$" or "€", gets two.
        if (decimals < 0)
            decimals = field->kind == LayoutFieldKind::Currency || slot.name.text.contains(u'$') ||
                               slot.name.text.contains(kEuro)
                           ? 2
                           : 0;
        return Grouped(value, decimals);
    }

    // A field that cannot be read is asked about once; "no" ends the output.
    void BadField(const QString& name) {
        if (badFields_.contains(name))
            return;
        badFields_ << name;
        // Names starting with "3" are recorded but never asked about. Only the first bad field of
        // the output is asked about; later ones stay empty without a question. Without a question
        // handler, the output goes on.
        if (asked_ || name.startsWith(u'3'))
            return;
        asked_ = true;
        if (context_.askContinue &&
            !context_.askContinue(name + QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?")))
            throw AbortOperation();
    }

    double Computed(const DetailSlot& slot, const QList<double>& numbers) const {
        const auto value = [&](int field, const QList<double>& from) {
            return field >= 1 && field <= from.size() ? from[field - 1] : 0.0;
        };
        if (slot.running) {
            // The running value uses the totals of the slot's own level: the subgroup for "_", the
            // group for "^", otherwise the grand totals. These do not yet hold this record, so its
            // numbers are added here. Only summed slots ever add to the totals.
            const QList<double>& level = slot.group == 2   ? totals_.sub
                                         : slot.group == 1 ? totals_.group
                                                           : totals_.grand;
            // This record's own values count too.
            return value(slot.first, level) + value(slot.first, numbers) - value(slot.second, level) -
                   value(slot.second, numbers);
        }
        const double a = value(slot.first, numbers);
        const double b = value(slot.second, numbers);
        switch (slot.operation.unicode()) {
        case u'+':
            return a + b;
        case u'-':
            return a - b;
        case u'*':
            return a * b;
        // A zero divisor gives 0, as does an unknown operation.
        case u'/':
            return b == 0 ? 0 : a / b;
        default:
            return 0;
        }
    }

    QString Formatted(const DetailSlot& slot, double number) const {
        QString text = Grouped(number, slot.decimals < 0 ? 0 : slot.decimals);
        // The sign stays in the number: -5 gives "-5,00 (A)".
        if (slot.balanceLabel)
            text += number > 0    ? QStringLiteral(" (B)")
                    : number == 0 ? QStringLiteral(" (-)")
                                  : QStringLiteral(" (A)");
        return text;
    }

    void AddToTotals(const QList<double>& numbers) {
        // On the listed layouts, a record whose KODU is missing or is not three characters long is
        // counted but not summed. A five-character code, for example, adds to no total.
        if (onlyThreeCharacterCodes_) {
            const std::optional<LayoutValue> code = records_.Field(QStringLiteral("KODU"));
            if (!code || code->value.toString().size() != 3) {
                ++totals_.subCount;
                ++totals_.groupCount;
                return;
            }
        }
        for (int i = 0; i < slots_.size(); ++i)
            if (slots_[i].summed) {
                totals_.sub[i] += numbers[i];
                totals_.group[i] += numbers[i];
                totals_.grand[i] += numbers[i];
            }
        ++totals_.subCount;
        ++totals_.groupCount;
    }

    void OpenGroup(QStringList& lines, int level, const QString& value) const {
        if (level == 1) {
            // The group value is cut to twelve columns less than the detail line's width, and a
            // dotted line as long as the header goes under it.
            const QString header = QStringLiteral(" Grup : ") + value.left(qMax(0, int(line_.size()) - 12));
            lines << header << QString(header.size(), u'.');
        } else {
            QString header = QStringLiteral("   Alt Grup : ") + value;
            // A subgroup header is filled out with dots to the width of the detail line.
            if (header.size() < line_.size())
                header += QString(line_.size() - header.size(), u'.');
            lines << header;
        }
    }

    void CloseGroup(QStringList& lines, int level, bool /*last*/) {
        QList<double>& totals = level == 1 ? totals_.group : totals_.sub;
        int& count = level == 1 ? totals_.groupCount : totals_.subCount;
        // The underline runs from the second column and ends one column short of the detail line's
        // end.
        lines << QStringLiteral(" ") + QString(qMax(0, int(line_.size()) - 3), u'_') + QStringLiteral("_");
        QString sums = TotalsLine(totals);
        const QString label = (level == 1 ? QStringLiteral(" Adet : ") : QStringLiteral("   Adet:")) +
                              QStringLiteral("%1").arg(count, 4);
        // The count label is exactly 12 characters, such as " Adet :    7", and it replaces the
        // first 12 columns of the totals. A summed slot that starts within them does not show in
        // group totals.
        sums = label + sums.mid(12);
        lines << sums << QString();
        // Clearing here starts the next group's totals and count from zero, while the grand totals
        // go on.
        totals.fill(0.0);
        count = 0;
    }

    QString TotalsLine(const QList<double>& totals) const {
        QString line = Blank(line_);
        for (int i = slots_.size() - 1; i >= 0; --i) {
            const DetailSlot& slot = slots_[i];
            const QString text = slot.summed ? Formatted(slot, totals[i]) : QString();
            line.replace(slot.slot.start, slot.slot.width, Fit(text, slot.slot.width, Align::Right));
        }
        // Only the part before the split character is kept, so totals stay on a single line.
        return line.section(kSplit, 0, 0);
    }

    // The rule from the "{" column to two columns before the line's end (or its split).
    QString RuleLine() const {
        const int brace = int(line_.indexOf(u'{'));
        const int split = int(line_.indexOf(kSplit));
        const int end = (split >= 0 ? split : int(line_.size())) - 2;
        // Example: for a 13-column line with "{" at 2 and no split, the rule is three blanks
        // followed by eight "=", ending at column 10.
        return QString(qMax(0, brace), u' ') + QStringLiteral(" ") + QString(qMax(0, end - brace - 1), u'=');
    }

    QString Bold(const QString& line) {
        if (!context_.boldByFont)
            return line;
        const std::optional<LayoutValue> font = records_.Field(QStringLiteral("Font"));
        if (!font || font->value.toInt() != 1)
            return line;
        // When the record's Font value is 1, the line is wrapped in the two printer codes from the
        // context, each after the character with code 27.
        return QString(QChar(27)) + QChar(context_.boldOn) + line + QChar(27) + QChar(context_.boldOff);
    }

public:
    // A filled line split in two at "é".
    static QStringList Split(const QString& line) {
        const int split = int(line.indexOf(kSplit));
        if (split < 0)
            return {line};
        // Only the first split character splits the line; any later ones stay in the second part.
        return {line.left(split), line.mid(split + 1)};
    }

private:
    // The detail line with its braces as blanks, ready for its fields.
    static QString Blank(QString line) { return line.replace(u'{', u' ').replace(u'}', u' '); }

    const TextLayoutContext& context_;
    QString line_;
    // Adds a count of the records read so far to the layout's records. FieldOf works on it just as
    // it does on the records themselves.
    struct Records {
        LayoutRecords& source;
        int number = 0;
        std::optional<LayoutValue> Field(const QString& name) { return source.Field(name); }
        std::optional<LayoutValue> FieldAt(int index) { return source.FieldAt(index); }
        bool First() { return source.First(); }
        bool Next() { return source.Next(); }
    };
    Records records_;
    QList<DetailSlot> slots_;
    Totals totals_;
    bool hasSubGroups_ = false;
    bool subOpen_ = false;
    bool onlyThreeCharacterCodes_ = false;
    bool asked_ = false;
    QStringList badFields_;
    int count_ = 0;
};

// A "{" on its own does not make a detail line.
bool IsDetailLine(const QString& line) {
    return line.contains(u'{') && line.contains(u'}');
}

} // namespace

// Each "<...>" of digits, blanks ignored, is read three digits at a time. Each group of three
// gives one character with that code modulo 256, and digits left over give one more: "<027015>"
// gives the characters 27 and 15. The bracket is replaced by these characters followed by as many
// blanks as the bracket was wide, so the visible columns after it stay in place.
QString TextLayout::PrinterCommands(const QString& line, bool& ok) {
    ok = true;
    QString result = line;
    for (int at = result.indexOf(u'<'); at >= 0; at = result.indexOf(u'<', at + 1)) {
        const int end = result.indexOf(u'>', at + 1);
        if (end < 0)
            break;
        const QString content = result.mid(at + 1, end - at - 1);
        QString bytes;
        QString digits;
        for (const QChar c : content) {
            if (c == u' ')
                continue;
            // A non-digit, including a digit of another script, marks the line bad and ends the
            // reading. Later brackets in the line are left as written.
            if (!c.isDigit() || c.unicode() > u'9') {
                ok = false;
                break;
            }
            digits += c;
            if (digits.size() == 3) {
                bytes += QChar(digits.toInt() & 0xFF);
                digits.clear();
            }
        }
        if (ok && !digits.isEmpty())
            bytes += QChar(digits.toInt() & 0xFF);
        const int width = end - at + 1;
        result.replace(at, width, bytes + QString(width, u' '));
        // The search goes on after the inserted characters and blanks, so a "<" produced by a code
        // is not read again.
        at += int(bytes.size()) + width - 1;
        if (!ok)
            break;
    }
    return result;
}

FilledLayout TextLayout::Fill(const QStringList& layout, const TextLayoutContext& context,
                              LayoutRecords* master, LayoutRecords* detail) {
    FilledLayout filled;
    const HeaderFiller header(context, master);
    std::unique_ptr<LayoutRecords> fromStatement;
    const bool anyDetailLine = std::any_of(layout.cbegin(), layout.cend(), IsDetailLine);
    // A "{" without its "}" is an error only when the layout has no detail line at all.
    if (!anyDetailLine)
        for (const QString& line : layout)
            if (line.contains(u'{'))
                throw InputFailure(QStringLiteral("Tasarımdaki detay satırının \"}\" işareti eksik : ") +
                                   line.trimmed());
    bool detailDone = false;
    for (int i = 0; i < layout.size(); ++i) {
        // The statement line is not printed. "BUGUN" in it becomes the program date literal, and
        // its records replace the detail records for any detail line after it. fromStatement keeps
        // those records alive until Fill ends. A marker on the last line ends the layout.
        if (layout[i].contains(kStatementMarker)) {
            if (++i >= layout.size())
                break;
            QString statement = layout[i];
            statement.replace(QStringLiteral("BUGUN"), context.programDateLiteral);
            if (context.runStatement) {
                fromStatement = context.runStatement(statement);
                detail = fromStatement.get();
            }
            continue;
        }
        bool ok = true;
        const QString line = PrinterCommands(layout[i], ok);
        if (!ok && context.showMessage)
            context.showMessage(kBadPrinterCommand);
        // Only the first detail line is filled. Later ones, and any detail line when there are no
        // detail records, are copied unfilled with their brackets. Other lines are filled as
        // header lines and split at the split character.
        if (detailDone || !IsDetailLine(line) || !detail) {
            if (IsDetailLine(line))
                detailDone = true;
            if (IsDetailLine(line))
                filled.lines << line;
            else
                filled.lines << DetailFiller::Split(header.Fill(line));
            continue;
        }
        detailDone = true;
        const int close = int(line.indexOf(u'}'));
        // Up to two characters after "}" give the least number of records shown: "}25" adds one
        // empty line for each record a short list lacks, up to 25. Anything after those characters
        // is dropped.
        const int least = line.mid(close + 1, 2).trimmed().toInt();
        const QString detailLine = line.left(close + 1);
        // The page header is the two lines written just before the detail, taken before any
        // condition line goes in.
        filled.pageHeader = filled.lines.mid(qMax(0, int(filled.lines.size()) - 2));
        const QString upperName = context.layoutName.toUpper();
        const bool list =
            upperName.contains(QStringLiteral(".LST")) || upperName.contains(QStringLiteral(".RPR"));
        if (list && !context.conditions.isEmpty()) {
            const int at = qMax(0, int(filled.lines.size()) - 2);
            // Two inserts at the same place put the condition line first and an empty line after
            // it, both just above the page header lines.
            filled.lines.insert(at, QString());
            filled.lines.insert(at, QStringLiteral(" ") +
                                        context.conditions.left(qMax(0, int(detailLine.size()) - 1)));
        }
        DetailFiller records(context, detailLine, *detail);
        const QStringList lines = records.Lines();
        filled.lines << lines;
        for (int count = records.Count(); count < least; ++count)
            filled.lines << QString();
        // The count line is left out of layouts whose name contains ".RPF".
        if (context.countLine && !upperName.contains(QStringLiteral(".RPF")))
            filled.lines << QString() << QStringLiteral(" _______________")
                         << QStringLiteral(" Listelenen") + QStringLiteral("%1").arg(records.Count(), 5);
        filled.lines << QString();
    }
    return filled;
}
