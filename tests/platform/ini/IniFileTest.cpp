/*
 * Drives IniFile through files in a per-test temporary folder, comparing the raw bytes on disk
 * with what value(), sections() and keys() return. The cases cover lookups that ignore case and
 * edits that keep the file's own lines. Windows-1254, byte-order-marked and UTF-16 input is saved
 * back as UTF-8 with bare line feeds. They also cover damaged files whose entries survive a save,
 * folders created on save, owner-only permissions, and an IniFileError for a path that cannot be
 * written.
 */
#include "IniFile.h"
#include "IniFileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    QString filePath(const QString& name = QStringLiteral("Database.Ini")) const {
        return dir.filePath(name);
    }

    // Uses ASSERT, which Google Test allows only in functions returning void; the QFile closes
    // when it leaves scope, so the bytes are on disk before the next load.
    void writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("Database.Ini")) {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // EXPECT instead of ASSERT because this helper returns a value; a failed open then yields an
    // empty array.
    QByteArray readBytes(const QString& name = QStringLiteral("Database.Ini")) {
        QFile file(filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    IniFile loaded(const QString& name = QStringLiteral("Database.Ini")) {
        IniFile ini(filePath(name));
        ini.load();
        return ini;
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, WrittenValuesAreFoundAgainWithoutRegardToCase) {
    IniFile ini(filePath());
    ini.setValue(u"Otel"_qs, u"Program Tarihi Gece Raporu Alınca Değişsin"_qs, u"1"_qs);
    ini.setValue(u"Hotel"_qs, u"Veri Tabanı Dosyası"_qs, u"DB/VELMORA.db"_qs);
    ini.setValue(u"SQL Server Params"_qs, u"Server Name"_qs, u"host=a;b"_qs);
    ini.save();

    // Sections come out in the order they were first set, one key=value line each, with no blank
    // lines between sections; a value containing "=" and ";" is written as given.
    EXPECT_EQ(QString::fromUtf8(readBytes()), u"[Otel]\n"
                                              u"Program Tarihi Gece Raporu Alınca Değişsin=1\n"
                                              u"[Hotel]\n"
                                              u"Veri Tabanı Dosyası=DB/VELMORA.db\n"
                                              u"[SQL Server Params]\n"
                                              u"Server Name=host=a;b\n"_qs);

    const IniFile again = loaded();
    struct Case {
        QString section, key;
        std::optional<QString> expected;
    };
    // Lookups ignore case for both section and key; a key from another section, or a section that
    // only begins with the name ("Otel2"), gives nullopt.
    const Case cases[] = {
        {u"otel"_qs, u"PROGRAM TARIHI GECE RAPORU ALıNCA DEĞIŞSIN"_qs, u"1"_qs},
        {u"HOTEL"_qs, u"veri tabanı dosyası"_qs, u"DB/VELMORA.db"_qs},
        {u"sql server params"_qs, u"server name"_qs, u"host=a;b"_qs},
        {u"Hotel"_qs, u"Server Name"_qs, std::nullopt},
        {u"Otel2"_qs, u"Program"_qs, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(again.value(c.section, c.key), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString();
}

TEST_F(IniFileTest, ChangingAnEntryKeepsItsPlaceAndSpellingAndAddsNewOnesToTheirSection) {
    writeBytes("; station settings\r\n[Sistem]\r\nDil=tr\r\n\r\n[Printer]\r\nPort=1\r\n");
    IniFile ini = loaded();
    // The section and key match without regard to case. The existing line keeps its spelling "Dil"
    // and its place, and the new key follows the section's last entry, ahead of the blank line.
    // The line feed in the value becomes a space, and CRLF becomes LF.
    ini.setValue(u"SISTEM"_qs, u"dil"_qs, u"en"_qs);
    ini.setValue(u"sistem"_qs, u"Yeni Anahtar"_qs, u"x"_qs);
    ini.setValue(u"Printer"_qs, u"Port"_qs, u"two\nlines"_qs);
    ini.save();

    EXPECT_EQ(readBytes(),
              "; station settings\n[Sistem]\nDil=en\nYeni Anahtar=x\n\n[Printer]\nPort=two lines\n");
}

TEST_F(IniFileTest, OldWindows1254FileIsReadAndWrittenBackAsUtf8) {
    // Bytes that are not valid UTF-8, read as Windows-1254; the backslash in the path value is an
    // ordinary character.
    writeBytes("[Otel]\r\nProgram Tarihi Gece Raporu Al\xFDnca De\xF0i\xFEsin=1\r\n"
               "[Hotel]\r\nVeri Taban\xFD Dosyas\xFD=DB\\\xDDZM\xDDR.MDB\r\n"
               "[Kur]\r\nSimge=\x80\r\n");
    IniFile ini = loaded();
    EXPECT_EQ(ini.value(u"Otel"_qs, u"Program Tarihi Gece Raporu Alınca Değişsin"_qs), u"1"_qs);
    EXPECT_EQ(ini.value(u"Hotel"_qs, u"Veri Tabanı Dosyası"_qs), u"DB\\İZMİR.MDB"_qs);
    EXPECT_EQ(ini.value(u"Kur"_qs, u"Simge"_qs), u"€"_qs);

    // Saving writes the same values back as UTF-8 with bare line feeds.
    ini.save();
    EXPECT_EQ(QString::fromUtf8(readBytes()), u"[Otel]\nProgram Tarihi Gece Raporu Alınca Değişsin=1\n"
                                              u"[Hotel]\nVeri Tabanı Dosyası=DB\\İZMİR.MDB\n"
                                              u"[Kur]\nSimge=€\n"_qs);
}

TEST_F(IniFileTest, ByteOrderMarksAreUnderstood) {
    const QString text = u"[Şube]\nAdı=Çeşme\n"_qs;
    // Builds UTF-16LE by hand: the mark FF FE, then each code unit low byte first, which is enough
    // here since every character of text is a single unit.
    QByteArray utf16le("\xFF\xFE");
    for (const QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray files[] = {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), utf16le};
    for (const QByteArray& bytes : files) {
        writeBytes(bytes);
        // Each file replaces the last; the lookup uses lower-case names, so case folding also
        // covers Ş and ı.
        EXPECT_EQ(loaded().value(u"şube"_qs, u"adı"_qs), u"Çeşme"_qs);
    }
}

TEST_F(IniFileTest, DamagedFileReadsAlikeBeforeAndAfterItIsWrittenBack) {
    const struct {
        QByteArray bytes;
        QString key, value; // in [Genel]
    } cases[] = {
        {QByteArray(4, '\0') + "\xEF\xBB\xBF[Genel]\nA=1\n", u"A"_qs, u"1"_qs}, // zero bytes before the mark
        {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Genel]\nA=1\n", u"A"_qs, u"1"_qs}, // one mark after another
        {"[Genel]\nA=b\rc\n", u"A"_qs, u"b c"_qs},                                // a carriage return alone
        {"[Genel]\nA\rB=1", u"A B"_qs, u"1"_qs},                                  // ... in a key
        // UTF-16 with a surrogate that has no partner: read as the "?" that UTF-8 writing
        // puts in its place.
        {QByteArray::fromHex("fffe"
                             "5b00470065006e0065006c005d00"
                             "0a00"
                             "0add"
                             "3d00"
                             "3100"),
         u"?"_qs, u"1"_qs},
        {"; eski\n\xEF\xBB\xBF[Genel]\nA=1\n", u"A"_qs, u"1"_qs}, // files joined, each with its mark
        {"\t\xEF\xBB\xBF[Genel]\nA=1\n", u"A"_qs, u"1"_qs},       // a mark after a blank
    };
    // Each damaged file must read as one [Genel] section with one key, both when first loaded and
    // after it is saved and loaded again.
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        IniFile ini = loaded();
        EXPECT_EQ(ini.sections(), QStringList{u"Genel"_qs}) << c.bytes.toHex().constData();
        EXPECT_EQ(ini.keys(u"Genel"_qs), QStringList{c.key}) << c.bytes.toHex().constData();
        EXPECT_EQ(ini.value(u"Genel"_qs, c.key), c.value) << c.bytes.toHex().constData();
        ini.save();
        EXPECT_EQ(loaded().sections(), QStringList{u"Genel"_qs}) << c.bytes.toHex().constData();
        EXPECT_EQ(loaded().keys(u"Genel"_qs), QStringList{c.key}) << c.bytes.toHex().constData();
        EXPECT_EQ(loaded().value(u"Genel"_qs, c.key), c.value) << c.bytes.toHex().constData();
    }

    // Names given with a line break are written on one line as well.
    IniFile ini(filePath());
    // Section, key and value carry line breaks, and each break character becomes a space, so
    // "\r\n" in the key gives the two spaces of "A  B".
    ini.setValue(u"Ge\nnel"_qs, u"A\r\nB"_qs, u"1\n2"_qs);
    ini.save();
    EXPECT_EQ(loaded().value(u"Ge nel"_qs, u"A  B"_qs), u"1 2"_qs);
}

TEST_F(IniFileTest, DamagedFileKeepsEveryOtherEntry) {
    // A file cut off in the middle of a line and padded with zero bytes, with stray lines.
    writeBytes(QByteArray("[Database]\nSQL Server 2000=0\ngarbage without equals\n=no key\n[Broken\n"
                          "[SQL Server Params]\nLogin Name=SA\nServer Na") +
               QByteArray(16, '\0'));
    // The cut-off "Server Na" line has no "=", so it is not an entry, while the entries around the
    // stray lines are still found.
    IniFile ini = loaded();
    EXPECT_EQ(ini.value(u"Database"_qs, u"SQL Server 2000"_qs), u"0"_qs);
    EXPECT_EQ(ini.value(u"SQL Server Params"_qs, u"Login Name"_qs), u"SA"_qs);
    EXPECT_EQ(ini.value(u"SQL Server Params"_qs, u"Server Na"_qs), std::nullopt);

    ini.setValue(u"SQL Server Params"_qs, u"Server Name"_qs, u"db1"_qs);
    ini.save();
    // Save keeps the stray lines byte for byte, drops the trailing zero bytes, ends the cut line
    // with a line feed and adds the new key after it.
    EXPECT_EQ(readBytes(), "[Database]\nSQL Server 2000=0\ngarbage without equals\n=no key\n[Broken\n"
                           "[SQL Server Params]\nLogin Name=SA\nServer Na\nServer Name=db1\n");
}

TEST_F(IniFileTest, MissingFileIsEmptyAndSavingCreatesItsFolder) {
    const QString name = u"Tnm/Alt/Liste.Tnm"_qs;
    // A file that is missing along with its folders loads with no sections; save creates Tnm/Alt
    // before writing.
    IniFile ini = loaded(name);
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.setValue(u"Liste"_qs, u"Genişlik"_qs, u"120"_qs);
    ini.save();
    EXPECT_EQ(loaded(name).value(u"liste"_qs, u"genişlik"_qs), u"120"_qs);
}

TEST_F(IniFileTest, OwnerOnlyFileIsNeverReadableByOthers) {
    IniFile ini(filePath());
    ini.setValue(u"SQL Server Params"_qs, u"Numeric Pswd Encrypted"_qs, u"secret"_qs);
    // The group and other bits must all be clear and the owner bits set, and the folder must hold
    // only the saved file.
    ini.save(IniFile::ownerOnlyPermissions());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(filePath()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(filePath()).testFlags(IniFile::ownerOnlyPermissions()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Database.Ini"_qs})
        << "no temporary file left";
}

TEST_F(IniFileTest, UnwritablePlaceRaisesAnError) {
    // A plain file named Tnm stands where the folder must go, so save throws IniFileError and that
    // file keeps its bytes.
    writeBytes("not a folder", u"Tnm"_qs);
    IniFile ini(filePath(u"Tnm/Liste.Tnm"_qs));
    ini.setValue(u"Liste"_qs, u"Genişlik"_qs, u"120"_qs);
    EXPECT_THROW(ini.save(), IniFileError);
    EXPECT_EQ(readBytes(u"Tnm"_qs), "not a folder");
}

} // namespace
