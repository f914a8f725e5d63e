/*
 * Tests TextLayout::Fill, which expands the lines of a text layout against a context and master
 * and detail records. The layout lines hold bracketed slots, brace-wrapped detail lines, printer
 * command tags and a statement marker. PrinterCommands and AmountInWords are tested on their own.
 * Table is an in-memory LayoutRecords with a row cursor, and Context fixes the user, dates, time
 * and titles so every expected line is exact. The expected lines pin down slot widths, Turkish
 * number formats, group and total lines, and what happens on a missing field, a bad command or an
 * unclosed brace.
 */
#include "TextLayout.h"
#include "AbortOperation.h"
#include "AmountInWords.h"
#include "InputFailure.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace {

// Records of a small table; the first record is current until First/Next move.
struct Table : LayoutRecords {
    QStringList names;
    QList<LayoutFieldKind> kinds;
    QList<QVariantList> rows;
    // Cursor into rows; First sets it to 0 and Next moves it, even past the end.
    int at = 0;

    Table(QStringList n, QList<LayoutFieldKind> k, QList<QVariantList> r)
        : names(std::move(n)), kinds(std::move(k)), rows(std::move(r)) {}

    std::optional<LayoutValue> Field(const QString& name) override {
        // Only the asked name is upper-cased, so names must be stored in upper case to be found.
        const int index = int(names.indexOf(name.toUpper()));
        return index < 0 ? std::nullopt : FieldAt(index);
    }
    std::optional<LayoutValue> FieldAt(int index) override {
        // Once Next has run past the last row, every field reads as missing.
        if (index < 0 || index >= names.size() || at >= rows.size())
            return std::nullopt;
        return LayoutValue{rows[at][index], kinds[index]};
    }
    // Reports false for an empty table; otherwise the comma expression resets the cursor and
    // yields true.
    bool First() override { return !rows.isEmpty() && (at = 0, true); }
    bool Next() override { return ++at < rows.size(); }
};

using K = LayoutFieldKind;

// Rooms by floor: KAT, ODANO, TUTAR, ADET.
Table Rooms() {
    // Floor 1 has rooms 101 and 102, totalling 1234.5 + 10.25 = 1244.75; floor 2 has room 201 at
    // 0.
    return Table({"KAT", "ODANO", "TUTAR", "ADET"}, {K::Integer, K::Text, K::Float, K::Integer},
                 {{1, "101", 1234.5, 2}, {1, "102", 10.25, 1}, {2, "201", 0.0, 3}});
}

// today and programDate differ by a day so that GTARIH and BUGUN can be told apart; the count line
// is off unless a test turns it on.
TextLayoutContext Context() {
    TextLayoutContext context;
    context.layoutName = QStringLiteral("FDeneme.Lst");
    context.user = QStringLiteral("RESEPSIYON");
    context.today = QDate(2026, 12, 14);
    context.programDate = QDate(2026, 12, 13);
    context.now = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30));
    context.secondTitle = QStringLiteral("Ön Büro");
    context.heading = QStringLiteral("Otel Velmora");
    context.countLine = false;
    return context;
}

// Takes detail before master, the reverse of TextLayout::Fill's order, so most tests need to pass
// only the detail records.
QStringList Fill(const QStringList& layout, LayoutRecords* detail, TextLayoutContext context = Context(),
                 LayoutRecords* master = nullptr) {
    return TextLayout::Fill(layout, context, master, detail).lines;
}

TEST(AmountInWords, WritesLiraAndKurusInTurkishWords) {
    // Words run together, followed by TL- and KR. A zero part leaves only its unit, and a negative
    // amount gives "TL-KR". 0.456 rounds to 46 kuruş, and 0.999 rounds to 100 kuruş, which carry
    // into one lira.
    const std::pair<double, const char*> cases[] = {{0, "TL-KR"},
                                                    {1, "BirTL-KR"},
                                                    {12.5, "OnİkiTL-ElliKR"},
                                                    {100, "YüzTL-KR"},
                                                    {199.99, "YüzDoksanDokuzTL-DoksanDokuzKR"},
                                                    {1000, "BinTL-KR"},
                                                    {1001, "BinBirTL-KR"},
                                                    {2345.07, "İkiBinÜçYüzKırkBeşTL-YediKR"},
                                                    {1000000, "BirMilyonTL-KR"},
                                                    {1001000, "BirMilyonBinTL-KR"},
                                                    {2000000000, "İkiMilyarTL-KR"},
                                                    {3000000000000.0, "ÜçTrilyonTL-KR"},
                                                    {0.999, "BirTL-KR"}, // 100 kuruş are one more lira
                                                    {0.456, "TL-KırkAltıKR"},
                                                    {-5.5, "TL-KR"}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount), QString::fromUtf8(words)) << amount;
}

// Header fields: the program's own names, the master record's fields by name and by index,
// the marks for numbers, centring and words, and the width of every slot.
TEST(TextLayout, HeaderFieldsTakeExactlyTheirSlotsWidth) {
    // COUTSAAT holds only a time on the 1899-12-30 base date, so its slot shows just 11:45, while
    // GIRIS shows only its date.
    Table master({"ADI", "TUTAR", "GIRIS", "COUTSAAT", "ODANO"},
                 {K::Text, K::Float, K::DateTime, K::DateTime, K::Integer},
                 {{"Ali [Veli]", 1234567.891, QDateTime(QDate(2026, 12, 1), QTime(14, 0)),
                   QDateTime(QDate(1899, 12, 30), QTime(11, 45)), 1204}});
    // Each output is exactly as wide as its slot, brackets included: "[PYETKILI   ]" has 13
    // characters, so RESEPSIYON gets three trailing blanks, and "[YOK]" cuts UNDEFINED to UNDEF.
    // "[.4  ]" reads field index 4, ODANO. The marks: $ and € give two decimals, > rounds to a
    // whole number, ~1 gives one decimal, /M divides by a million, *M multiplies by one, : centres
    // and % writes words. Brackets inside a value become spaces.
    const std::pair<const char*, const char*> cases[] = {{"[PYETKILI   ]", "RESEPSIYON   "},
                                                         {"[GTARIH   ]", "14.12.2026 "},
                                                         {"[BUGUN   ]", "13.12.2026"},
                                                         {"[BUGUN+3   ]", "16.12.2026  "},
                                                         {"[BUSAAT]", "09:05   "},
                                                         {"[UNVAN2 ]", "Ön Büro  "},
                                                         {"[unvan1 ]", "         "},
                                                         {"[FILITRE]", "         "},
                                                         {"[velmora     ]", "Otel Velmora  "},
                                                         {"[ADI          ]", "Ali  Veli      "},
                                                         {"[AD:XI        ]", "Ali  Veli      "},
                                                         {"[.4  ]", "1204  "},
                                                         {"[YOK    ]", "UNDEFINED"},
                                                         {"[YOK]", "UNDEF"},
                                                         {"[$TUTAR      ]", "  1.234.567,89"},
                                                         {"[>TUTAR      ]", "     1.234.568"},
                                                         {"[~1TUTAR     ]", "   1.234.567,9"},
                                                         {"[€TUTAR      ]", "  1.234.567,89"},
                                                         {"[$TUTAR/M ]", "       1,23"},
                                                         {"[>ODANO*M      ]", "   1.204.000.000"},
                                                         {"[:ADI          ]", "   Ali  Veli    "},
                                                         {"[%TUTAR]", "BirMilyo"},
                                                         {"[GIRIS     ]", "01.12.2026  "},
                                                         {"[COUTSAAT  ]", "11:45       "},
                                                         {"[TUTAR        ]", "1.234.567,89   "},
                                                         {"[ODANO]", "1204   "}};
    for (const auto& [slot, text] : cases) {
        // The a and b on each side show that nothing outside the slot moves.
        const QStringList filled = Fill({QStringLiteral("a") + QString::fromUtf8(slot) + QStringLiteral("b")},
                                        nullptr, Context(), &master);
        EXPECT_EQ(filled, QStringList({QStringLiteral("a") + QString::fromUtf8(text) + QStringLiteral("b")}))
            << slot;
    }
}

// The detail line per record: numbers right-aligned with thousands separators and their
// decimals, sums in the totals line under a rule, at least N lines, the count line.
TEST(TextLayout, DetailLineRepeatsPerRecordWithSumsAndAtLeastNLines) {
    Table rooms = Rooms();
    // The braces become blanks and mark the line that repeats per record. The 15 after them asks
    // for at least 15 lines, and the text after it is dropped.
    const QStringList filled =
        Fill({QStringLiteral(" Oda   Tutar"), QStringLiteral(" ---- -----------"),
              QStringLiteral("{[ODANO] [~1TUTAR  ] [>ADET]}15 ignored"), QStringLiteral("son")},
             &rooms);
    // 10.25 shown with one decimal becomes 10,3. Only the TUTAR column gets a total, 1244.75 →
    // 1.244,8, and the ADET column stays blank.
    const QStringList expected = {" Oda   Tutar",
                                  " ---- -----------",
                                  " 101         1.234,5       2 ",
                                  " 102            10,3       1 ",
                                  " 201             0,0       3 ",
                                  " ==========================",
                                  "             1.244,8         "};
    EXPECT_EQ(filled.mid(0, 7), expected);
    // 3 records of at least 15 lines: 12 empty lines, then the blank line in place of the detail line.
    EXPECT_EQ(filled.mid(7, 13), QStringList(13, QString()));
    EXPECT_EQ(filled.mid(20), QStringList({"son"}));
    EXPECT_EQ(filled.size(), 21);

    TextLayoutContext counted = Context();
    counted.countLine = true;
    Table again = Rooms();
    // With the count line on, a blank line, an underscore rule, the count and another blank follow
    // the five lines of records and totals.
    EXPECT_EQ(Fill({QStringLiteral("{[ODANO]}")}, &again, counted).mid(5),
              QStringList({"", " _______________", " Listelenen    3", ""}));
    counted.layoutName = QStringLiteral("DDeneme.Rpf");
    Table record = Rooms();
    // Under a layout named .Rpf the count line is left out: 6 lines instead of 9.
    EXPECT_EQ(Fill({QStringLiteral("{[ODANO]}")}, &record, counted).size(), 6);
}

// A level-1 group: a header per group, its lines, an underscore line with the count and
// the group's sums; the grand total at the end.
TEST(TextLayout, GroupsShowHeaderCountAndSums) {
    Table rooms = Rooms();
    // ^ marks the field of a level-1 group. Each group gets a header, a dotted line, an underscore
    // rule, then its count and sums, and a blank line; the grand total sits under a rule of equals
    // signs.
    const QStringList filled = Fill({QStringLiteral("{[^KAT       ] [ODANO] [$TUTAR     ]}")}, &rooms);
    const QStringList expected = {" Grup : 1",
                                  ".........",
                                  " 1             101          1.234,50 ",
                                  " 1             102             10,25 ",
                                  " ___________________________________",
                                  " Adet :    2                1.244,75 ",
                                  "",
                                  " Grup : 2",
                                  ".........",
                                  " 2             201              0,00 ",
                                  " ___________________________________",
                                  " Adet :    1                    0,00 ",
                                  "",
                                  " ==================================",
                                  "                            1.244,75 ",
                                  ""};
    EXPECT_EQ(filled, expected);
}

// The running number, a computed column with its balance label, and the split at "é".
TEST(TextLayout, RecordNumberComputedColumnsAndSplitLines) {
    Table rooms = Rooms();
    // [ #] is the running number. &02*03 multiplies the second and third slots, ADET times TUTAR:
    // 2 × 1234.5 = 2469.00. BA adds (B) after the non-zero results and (-) after zero. Whatever
    // follows é goes to a line of its own.
    const QStringList filled =
        Fill({QStringLiteral("{[ #] [>ADET] [$TUTAR   ] [$&02*03 BA    ]é[ODANO]}")}, &rooms);
    EXPECT_EQ(filled.mid(0, 6), QStringList({"    1       2    1.234,50     2.469,00 (B)", "101     ",
                                             "    2       1       10,25        10,25 (B)", "102     ",
                                             "    3       3        0,00         0,00 (-)", "201     "}));
    // The grand totals, the computed column's too, up to the split.
    EXPECT_EQ(filled[7], QStringLiteral("                 1.244,75     2.479,25 (B)"));
}

// A printer command becomes its bytes at the slot's first column; the slot's columns blanks.
TEST(TextLayout, PrinterCommandsBecomeBytes) {
    const std::tuple<const char*, QString, bool> cases[] = {
        {"<027015>Baslik", QStringLiteral("\x1b\x0f        Baslik"), true},
        {"a<02701>b", QStringLiteral("a\x1b\x01       b"), true},
        {"<027 015 018>", QStringLiteral("\x1b\x0f\x12             "), true},
        {"<0270A5>x", QStringLiteral("\x1b        x"), false},
        {"sade satir", QStringLiteral("sade satir"), true}};
    for (const auto& [line, bytes, good] : cases) {
        bool ok = false;
        EXPECT_EQ(TextLayout::PrinterCommands(QString::fromUtf8(line), ok), bytes) << line;
        EXPECT_EQ(ok, good) << line;
    }
    QStringList shown;
    TextLayoutContext context = Context();
    context.showMessage = [&](const QString& text) { shown << text; };
    // Inside Fill a bad command is reported through showMessage instead of ok.
    Fill({QStringLiteral("<02A>")}, nullptr, context);
    EXPECT_EQ(shown, QStringList({"Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı"}));
}

// A field the detail records lack is asked about once: yes prints it empty, no ends the output.
TEST(TextLayout, BadDetailFieldIsAskedAboutOnce) {
    QStringList asked;
    TextLayoutContext context = Context();
    context.askContinue = [&](const QString& question) {
        asked << question;
        return true;
    };
    Table rooms = Rooms();
    // One question covers all three records. A yes prints the missing field as blanks of its
    // width: 1 + 7 + 1 + 6 + 1 = 16 characters.
    const QStringList filled = Fill({QStringLiteral("{[ODANO] [YOK ]}")}, &rooms, context);
    EXPECT_EQ(asked, QStringList({"YOK isimli alan hatali ; Devam Edilsin mi ?"}));
    EXPECT_EQ(filled[0], QStringLiteral(" 101            "));
    context.askContinue = [](const QString&) { return false; };
    Table again = Rooms();
    // A no aborts the whole output, and a detail line without its closing brace is an input
    // failure.
    EXPECT_THROW(Fill({QStringLiteral("{[ODANO] [YOK ]}")}, &again, context), AbortOperation);
    EXPECT_THROW(Fill({QStringLiteral("{[ODANO] [ADI]")}, &again, context), InputFailure);
}

// A statement line makes its rows the detail records; the conditions go above the header.
TEST(TextLayout, StatementLineAndConditions) {
    QString ran;
    TextLayoutContext context = Context();
    context.programDateLiteral = QStringLiteral("'2026-12-13'");
    context.conditions = QStringLiteral("KAT = 1");
    context.runStatement = [&](const QString& statement) {
        ran = statement;
        return std::make_unique<Table>(Rooms());
    };
    const FilledLayout filled =
        TextLayout::Fill({QStringLiteral("Baslik"), TextLayout::kStatementMarker,
                          QStringLiteral("SELECT * FROM ODALAR WHERE T<BUGUN"), QStringLiteral(" Oda"),
                          QStringLiteral(" ---"), QStringLiteral("{[ODANO]}")},
                         context, nullptr, nullptr);
    EXPECT_EQ(ran, QStringLiteral("SELECT * FROM ODALAR WHERE T<'2026-12-13'"));
    EXPECT_EQ(filled.lines.mid(0, 6), QStringList({"Baslik", " KAT = 1", "", " Oda", " ---", " 101     "}));
    EXPECT_EQ(filled.pageHeader, QStringList({" Oda", " ---"}));
}

} // namespace

namespace {

// A level-2 group inside a level-1 group: each closes with its own count and sums.
TEST(TextLayout, SubGroupsCloseBeforeTheirGroup) {
    Table rows({"KAT", "TIP", "ADET"}, {K::Integer, K::Text, K::Integer},
               {{1, "A", 2}, {1, "A", 3}, {1, "B", 4}, {2, "B", 5}});
    // _ marks the level-2 field. TIP B on floor 2 opens a new subgroup, because a change of floor
    // closes every subgroup first; the grand total is 2 + 3 + 4 + 5 = 14.
    const QStringList filled = Fill({QStringLiteral("{[^KAT] [_TIP] [+ADET ]}")}, &rows);
    const QStringList expected = {" Grup : 1",
                                  ".........",
                                  "   Alt Grup : A.........",
                                  " 1      A             2 ",
                                  " 1      A             3 ",
                                  " ______________________",
                                  "   Adet:   2          5 ",
                                  "",
                                  "   Alt Grup : B.........",
                                  " 1      B             4 ",
                                  " ______________________",
                                  "   Adet:   1          4 ",
                                  "",
                                  " ______________________",
                                  " Adet :    3          9 ",
                                  "",
                                  " Grup : 2",
                                  ".........",
                                  "   Alt Grup : B.........",
                                  " 2      B             5 ",
                                  " ______________________",
                                  "   Adet:   1          5 ",
                                  "",
                                  " ______________________",
                                  " Adet :    1          5 ",
                                  "",
                                  " =====================",
                                  "                     14 ",
                                  ""};
    EXPECT_EQ(filled, expected);
}

} // namespace
