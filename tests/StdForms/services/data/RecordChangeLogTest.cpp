// The field lines and change texts of the LOG rows of record changes.
#include "RecordChangeLog.h"

#include <gtest/gtest.h>

namespace {
// A four-field user row: KODU is the same on both sides, ADI and SIFRESI (the password) take the
// given old and new values, and RESIM is a blob that shows as "(BLOB)" on both sides.
QList<LoggedField> UserRow(const QString& oldPassword, const QString& newPassword, const QString& oldName,
                           const QString& newName) {
    return {{QStringLiteral("KODU"), FieldKind::String, QStringLiteral("AHMET"), QStringLiteral("AHMET")},
            {QStringLiteral("ADI"), FieldKind::String, oldName, newName},
            {QStringLiteral("SIFRESI"), FieldKind::String, oldPassword, newPassword},
            {QStringLiteral("RESIM"), FieldKind::Blob, QStringLiteral("(BLOB)"), QStringLiteral("(BLOB)")}};
}
} // namespace

TEST(RecordChangeLog, InsertListsEveryFieldButPasswordAndBinary) {
    QList<LoggedField> fields = UserRow({}, QStringLiteral("GIZLI1"), {}, QStringLiteral("Ahmet Yılmaz"));
    // The second argument false asks for an insert text: every field is listed once as its name
    // padded to 12 characters, ": " and the new value, each line ending in \r, with the password
    // and the blob left out.
    const RecordLogTexts texts = RecordChangeLog::ForPost(fields, false);
    EXPECT_EQ(texts.lines, QStringLiteral("KODU        : AHMET\rADI         : Ahmet Yılmaz\r"));
    // An insert names no changes, so its change text is only the "BP : " prefix.
    EXPECT_EQ(texts.change, QStringLiteral("BP : "));
}

TEST(RecordChangeLog, ChangeShowsOldAndNewValuesOfChangedFields) {
    const RecordLogTexts texts = RecordChangeLog::ForPost(
        UserRow(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Ali"), QStringLiteral("Veli")),
        true);
    // For a change, an unchanged field such as KODU is still listed plainly, while a changed one
    // shows "old\t--> new".
    EXPECT_EQ(texts.lines, QStringLiteral("KODU        : AHMET\rADI         : Ali\t--> Veli\r"));
    // The change text lists only changed fields, each as NAME:old->new followed by " / ".
    EXPECT_EQ(texts.change, QStringLiteral("BP : ADI:Ali->Veli / "));
}

TEST(RecordChangeLog, UnchangedRecordHasNoChanges) {
    EXPECT_FALSE(RecordChangeLog::HasChanges(
        UserRow(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Ali"), QStringLiteral("Ali"))));
}

TEST(RecordChangeLog, PasswordChangeCountsButIsNeverShown) {
    const QList<LoggedField> fields = UserRow(QStringLiteral("ESKI99"), QStringLiteral("YENI77"),
                                              QStringLiteral("Ali"), QStringLiteral("Ali"));
    // A changed password alone makes the record count as changed, although none of the texts may
    // name the field or either value.
    EXPECT_TRUE(RecordChangeLog::HasChanges(fields));
    const RecordLogTexts texts = RecordChangeLog::ForPost(fields, true);
    for (const QString& text : {texts.lines, texts.change}) {
        EXPECT_FALSE(text.contains(QStringLiteral("ESKI99"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("YENI77"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("SIFRESI"))) << text.toStdString();
    }
}

TEST(RecordChangeLog, DeleteListsFieldsWithoutThePassword) {
    const RecordLogTexts texts =
        RecordChangeLog::ForDelete(UserRow({}, QStringLiteral("GIZLI1"), {}, QStringLiteral("Ali")));
    // A delete is marked "BD" and lists the old values; unlike the insert, the blob line is kept,
    // but the password is still left out.
    EXPECT_EQ(texts.change, QStringLiteral("BD"));
    EXPECT_EQ(texts.lines, QStringLiteral("KODU        : AHMET\rADI         : Ali\rRESIM       : (BLOB)\r"));
}

TEST(RecordChangeLog, QuotesBecomeBlanksAndLongTextsAreCut) {
    const QString longValue(1200, QLatin1Char('x'));
    const QList<LoggedField> fields{
        {QStringLiteral("ADI"), FieldKind::String, QStringLiteral("O'Neil"), QStringLiteral("D'Arcy")},
        {QStringLiteral("NOTLAR"), FieldKind::Memo, QString(), longValue}};
    const RecordLogTexts texts = RecordChangeLog::ForPost(fields, true);
    // Apostrophes in values are turned into blanks, and the 1200-character memo is not listed in
    // the lines at all.
    EXPECT_EQ(texts.lines,
              QStringLiteral("ADI         : O Neil\t--> D Arcy\r")); // the 1,000+ line is left out
    // The change text is cut to 100 characters, so the long memo is cut off partway through its x
    // characters.
    EXPECT_EQ(texts.change.size(), 100);
    EXPECT_TRUE(texts.change.startsWith(QStringLiteral("BP : ADI:O Neil->D Arcy / NOTLAR:->xxx")));
}
