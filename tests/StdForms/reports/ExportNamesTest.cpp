/*
 * Table tests for the three name cleaners in ExportNames: a worksheet title, a file name made from
 * a caption, and a CSV file name. Each case pairs a UTF-8 input with the exact string expected,
 * and the input is streamed into a failing check so the broken row is named.
 */
#include "ExportNames.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportNames, SheetNameLeavesOutWhatASheetNameCannotHold) {
    // Letters, digits and spaces stay while punctuation, quotes, brackets and parentheses go. The
    // slash dropped from "Gider / Kâr" leaves two spaces, and the 36-character title is cut to its
    // first 30.
    const std::pair<const char*, const char*> cases[] = {
        {"Oda Anahtarları", "Oda Anahtarları"},
        {"Gelir, Gider / Kâr (2026): \"Özet\" 'A' [1]*?\\", "Gelir Gider  Kâr 2026 Özet A 1"},
        {"Anahtar Yazma Logu Anahtar Yazma Logu", "Anahtar Yazma Logu Anahtar Yaz"},
        {"", ""}};
    for (const auto& [title, sheet] : cases)
        EXPECT_EQ(ExportNames::SheetName(QString::fromUtf8(title)), QString::fromUtf8(sheet)) << title;
}

// A caption never leads a file out of its folder, nor hides it.
TEST(ExportNames, FileNamesStayInsideTheirFolder) {
    // Slashes, backslashes, newlines and tabs become underscores, blanks at the ends and leading
    // dots are dropped, and a caption left empty falls back to Liste.
    const std::pair<const char*, const char*> cases[] = {{"Anahtar Yazma Logu", "Anahtar Yazma Logu"},
                                                         {"../../etc/passwd", "_.._etc_passwd"},
                                                         {"..\\Raporlar\\Liste", "_Raporlar_Liste"},
                                                         {" .gizli ", "gizli"},
                                                         {"..", "Liste"},
                                                         {"  ", "Liste"},
                                                         {"Satır\nİki\tSekme", "Satır_İki_Sekme"}};
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(ExportNames::FileName(QString::fromUtf8(caption)), QString::fromUtf8(name)) << caption;
}

// Upper-casing turns the dotless ı into I, and the last case shows the same path cleaning that
// FileName does.
TEST(ExportNames, CsvFileNameIsUpperCasedWithoutTheSpreadsheetAndReportExtensions) {
    const std::pair<const char*, const char*> cases[] = {{"Oda Anahtarları", "ODA ANAHTARLARI.csv"},
                                                         {"gelir.rpr", "GELIR.csv"},
                                                         {"Test.xls", "TEST.csv"},
                                                         {"../x.XLS", "_X.csv"}};
    for (const auto& [name, file] : cases)
        EXPECT_EQ(ExportNames::CsvFileName(QString::fromUtf8(name)), QString::fromUtf8(file)) << name;
}

} // namespace
