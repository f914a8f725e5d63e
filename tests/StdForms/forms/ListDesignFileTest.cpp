// The form design file: where it is found and written, what it yields, and that a
// damaged one or a name that would leave its folder harms nothing.
#include "ListDesignFile.h"
#include "DefinitionFile.h"
#include "DesignColumn.h"
#include "ListCountText.h"
#include "ListDesign.h"
#include "StationHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A temporary station home. Write puts a file in its Tnm folder, WriteIn puts one in any subfolder
// after creating it, and Files lists what Tnm holds.
struct DesignFolder {
    QTemporaryDir folder;
    StationHome home{folder.path()};

    QString Write(const QString& fileName, const QByteArray& content) {
        return WriteIn(QStringLiteral("Tnm"), fileName, content);
    }
    QString WriteIn(const QString& folder, const QString& fileName, const QByteArray& content) {
        QDir().mkpath(home.filePath(folder));
        const QString path = home.filePath(folder + QLatin1Char('/') + fileName);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QStringList Files() const { return QDir(home.filePath(QStringLiteral("Tnm"))).entryList(QDir::Files); }
};

// The value is split at its first comma into caption and width. With no comma the caption stays
// empty and the width is 30; a width that is not a number also gives 30.
TEST(DesignColumn, CaptionAndWidthAreSplitAtTheFirstComma) {
    EXPECT_EQ(DesignColumn::Parse(QStringLiteral("ODANO"), QStringLiteral("ODA NO,80")),
              (DesignColumn{QStringLiteral("ODANO"), QStringLiteral("ODA NO"), 80}));
    EXPECT_EQ(DesignColumn::Parse(QStringLiteral("ODANO"), QStringLiteral("ODA NO")),
              (DesignColumn{QStringLiteral("ODANO"), QString(), 30}));
    EXPECT_EQ(DesignColumn::Parse(QStringLiteral("ODANO"), QStringLiteral("ODA,geniş")),
              (DesignColumn{QStringLiteral("ODANO"), QStringLiteral("ODA"), 30}));
}

// Each refused name is still given a value and saved. Afterwards the home holds no file, and not
// even the Tnm folder exists.
TEST(ListDesignFile, NamesThatLeaveTheFolderAreRefused) {
    DesignFolder design;
    for (const char* name : {"../FRoomKey", "Tnm/../../x", "a/b", "a\\b", ".."}) {
        ListDesignFile file(design.home, QString::fromUtf8(name));
        EXPECT_FALSE(file.Usable()) << name;
        file.SetValue(QStringLiteral("Genel"), QStringLiteral("X"), QStringLiteral("1"));
        file.Save();
    }
    EXPECT_EQ(QDir(design.folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFile::exists(design.home.filePath(QStringLiteral("Tnm"))));
}

// FROOMKEY.tnm is found for FRoomKey despite the case difference. The new file for FKeyWriteLog is
// written as FKeyWrit.Tnm, its name cut to eight characters and given the .Tnm extension.
TEST(ListDesignFile, ExistingFileIsFoundInAnyCaseAndNewOnesGetOneCase) {
    DesignFolder design;
    design.Write(QStringLiteral("FROOMKEY.tnm"), "[Alanlar]\nODANO=ODA,50\n");
    ListDesignFile old(design.home, QStringLiteral("FRoomKey"));
    old.Load();
    EXPECT_TRUE(old.Exists());
    EXPECT_EQ(old.Columns(QStringLiteral("Alanlar")).size(), 1);

    ListDesignFile fresh(design.home, QStringLiteral("FKeyWriteLog"));
    EXPECT_FALSE(fresh.Exists());
    fresh.SetValue(QStringLiteral("Genel"), QStringLiteral("Tarih Filitresi Aktif"), QStringLiteral("0"));
    fresh.Save();
    EXPECT_EQ(design.Files(), QStringList({QStringLiteral("FKeyWrit.Tnm"), QStringLiteral("FROOMKEY.tnm")}));
}

struct FormFileCase {
    const char* folder;
    const char* extension;
    const char* existing; // a file already in the folder; empty: none
    const char* name;
    const char* found; // the file name given back; empty: the name is refused
};

// An existing file is matched whatever its case and returned with its own spelling. When none
// exists, the name is built from the given name and extension. A name with a parent step or a
// backslash gives an empty path.
TEST(DefinitionFile, FormFilesAreFoundInAnyCaseAndNeverOutsideTheirFolder) {
    const FormFileCase cases[] = {
        {"Tsr", ".Lst", "FROOMKEY.LST", "FRoomKey", "FROOMKEY.LST"},
        {"Tsr", ".Lst", "", "FKeyWrit", "FKeyWrit.Lst"},
        {"Lng", ".Lng", "fkeywritelog.lng", "FKeyWriteLog", "fkeywritelog.lng"},
        {"Lng", ".Lng", "", "../../FKeyWriteLog", ""},
        {"Tsr", ".Lst", "", "Tsr\\..\\x", ""},
    };
    for (const FormFileCase& c : cases) {
        DesignFolder design;
        const QString folder = QString::fromUtf8(c.folder);
        // Only cases with a file to find create one; its content does not matter.
        if (*c.existing)
            design.WriteIn(folder, QString::fromUtf8(c.existing), "x");
        const QString path = DefinitionFile::PathIn(design.home, folder, QString::fromUtf8(c.name),
                                                    QString::fromUtf8(c.extension));
        EXPECT_EQ(path, *c.found
                            ? design.home.filePath(folder + QLatin1Char('/') + QString::fromUtf8(c.found))
                            : QString())
            << c.name;
    }
}

// A user's own layouts go one folder deeper, never outside Tnm.
TEST(DefinitionFile, UserFilesStayInTheUsersFolderUnderTnm) {
    // User layouts go under Tnm, in a folder named after the user, Turkish letters included. An
    // empty user, a user of .. or one with a slash, and a name with a parent step or a backslash
    // are all refused.
    const struct {
        const char* user;
        const char* name;
        const char* path; // under the station home; empty: refused
    } cases[] = {
        {"S", "FOdaTablosu2", "Tnm/S/FOdaTablosu2.tnm"},
        {"AYŞE", "FLog2", "Tnm/AYŞE/FLog2.tnm"},
        {"..", "FLog2", ""},
        {"S/..", "FLog2", ""},
        {"", "FLog2", ""},
        {"S", "../FLog2", ""},
        {"S", "a\\b", ""},
    };
    // One folder serves every case, since the cases only compute paths.
    DesignFolder design;
    for (const auto& c : cases) {
        const QString path = DefinitionFile::UserPath(design.home, QString::fromUtf8(c.user),
                                                      QString::fromUtf8(c.name), QStringLiteral(".tnm"));
        EXPECT_EQ(path, *c.path ? design.home.filePath(QString::fromUtf8(c.path)) : QString()) << c.user;
    }
}

// Each section is read into the design: a 1 turns a switch on, the Zorunlu Alanlar keys become
// mandatory fields, and the tab section yields its field name and the values of its numbered keys
// in order. Saving then adds the missing defaults, the card title and the date field name TARIH,
// as the second reading shows.
TEST(ListDesign, ReadingGivesTheDesignAndWritesMissingDefaults) {
    DesignFolder design;
    design.Write(QStringLiteral("FRoomKey.Tnm"),
                 "[Genel]\nTarih Filitresi Aktif=1\nListeden Bilgi Girilemesin=1\n"
                 "[Zorunlu Alanlar]\nODANO=ODA\n"
                 "[Alanlar]\nODANO=ODA NO,80\nSAYISI=Sayı\n"
                 "[Ilk Formdaki Tab Ayarlari]\nTab de kullanilacak Alan=KAT\n1=1:: Birinci\n3=3::\n");
    ListDesignFile file(design.home, QStringLiteral("FRoomKey"));
    file.Load();
    // The caption passed here becomes the list title, and it is written as the card title when the
    // file has none.
    const ListDesign read = ListDesign::Read(file, QStringLiteral("Oda Anahtarları"));
    file.Save();
    EXPECT_TRUE(read.dateFilterActive);
    EXPECT_EQ(read.dateFieldName, QStringLiteral("TARIH"));
    EXPECT_TRUE(read.gridReadOnly);
    EXPECT_EQ(read.mandatoryFields, QStringList{QStringLiteral("ODANO")});
    EXPECT_EQ(read.columns, (QList<DesignColumn>{{QStringLiteral("ODANO"), QStringLiteral("ODA NO"), 80},
                                                 {QStringLiteral("SAYISI"), QString(), 30}}));
    EXPECT_EQ(read.listTitle, QStringLiteral("Oda Anahtarları"));
    EXPECT_EQ(read.tabFieldName, QStringLiteral("KAT"));
    // Only the numbered keys become tab values; the key naming the tab field is not one of them.
    EXPECT_EQ(read.tabValues, QStringList({QStringLiteral("1:: Birinci"), QStringLiteral("3::")}));

    ListDesignFile again(design.home, QStringLiteral("FRoomKey"));
    again.Load();
    EXPECT_EQ(again.Value(QStringLiteral("Başlık"), QStringLiteral("Kart Başlığı")),
              QStringLiteral("Oda Anahtarları"));
    EXPECT_EQ(again.Value(QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Alaninin Adi")),
              QStringLiteral("TARIH"));
}

// With no detail sections, both detail lists take the grid's columns, with the first column as the
// edit-button column and the second as the one that opens by itself. Given sections replace these,
// and column names in the parameters are upper-cased.
TEST(ListDesign, DetailGridsTakeTheirSectionsOrTheGridsColumns) {
    DesignFolder design;
    const QList<DesignColumn> grid = {{QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU"), 64},
                                      {QStringLiteral("BIRIMID"), QStringLiteral("BIRIMID"), 64}};
    const struct {
        QByteArray file;
        QList<DesignColumn> detail, recordDetail;
        bool detailReadOnly;
        const char *editButton, *autoOpen;
    } cases[] = {
        {"", grid, grid, false, "STOKKODU", "BIRIMID"},
        {"[Genel]\nDetay Listeden Bilgi Girilemesin=1\n[Detay Alanlar]\nTUTAR=Tutar,70\n"
         "[Record Form Detay Alanlar]\nMIKTAR=Miktar,50\n",
         {{QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 70}},
         {{QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 50}},
         true,
         "MIKTAR",
         "MIKTAR"}, // a single column is also the one that opens by itself
        {"[Record Form Detay Parametreleri]\nEdit Buton Kolonu=birimid\nOtomatik Acilacak Kolon=stokkodu\n",
         grid, grid, false, "BIRIMID", "STOKKODU"},
    };
    for (const auto& c : cases) {
        // The same file is overwritten each round, so each case starts from its own content.
        design.Write(QStringLiteral("FFatura.Tnm"), c.file);
        ListDesignFile file(design.home, QStringLiteral("FFatura"));
        file.Load();
        ListDesign read = ListDesign::Read(file, QStringLiteral("Faturalar"));
        read.ReadDetail(file, grid);
        read.ReadRecordDetail(file, grid);
        file.Save();
        EXPECT_EQ(read.detailColumns, c.detail) << c.file.constData();
        EXPECT_EQ(read.detailGridReadOnly, c.detailReadOnly) << c.file.constData();
        EXPECT_EQ(read.recordDetailColumns, c.recordDetail) << c.file.constData();
        EXPECT_EQ(read.editButtonColumn, QString::fromUtf8(c.editButton)) << c.file.constData();
        EXPECT_EQ(read.autoOpenColumn, QString::fromUtf8(c.autoOpen)) << c.file.constData();

        // What was read is in the file, upper-cased, for the next reading.
        ListDesignFile again(design.home, QStringLiteral("FFatura"));
        again.Load();
        EXPECT_EQ(again.Columns(QStringLiteral("Detay Alanlar")), c.detail);
        EXPECT_EQ(again.Columns(QStringLiteral("Record Form Detay Alanlar")), c.recordDetail);
        EXPECT_EQ(again.Value(QStringLiteral("Record Form Detay Parametreleri"),
                              QStringLiteral("Edit Buton Kolonu")),
                  QString::fromUtf8(c.editButton));
        EXPECT_EQ(again.Value(QStringLiteral("Genel"), QStringLiteral("Detay Listeden Bilgi Girilemesin")),
                  c.detailReadOnly ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The file's time is set back before each round, so a changed modification time shows that Save
// wrote. The first save adds the missing defaults, the second has nothing to add, and the third
// carries a new width.
TEST(ListDesign, FileIsWrittenOnlyWhenSomethingChanged) {
    DesignFolder design;
    const QString path = design.Write(QStringLiteral("FRoomKey.Tnm"), "[Alanlar]\nODANO=ODA NO,80\n");
    const QDateTime written(QDate(2020, 1, 2), QTime(3, 4));
    const auto readAndSave = [&](const QList<DesignColumn>& columns) {
        QFile stamped(path);
        stamped.open(QIODevice::ReadOnly);
        stamped.setFileTime(written, QFileDevice::FileModificationTime);
        stamped.close();
        ListDesignFile file(design.home, QStringLiteral("FRoomKey"));
        file.Load();
        ListDesign::Read(file, QStringLiteral("Oda Anahtarları"));
        file.SetColumns(QStringLiteral("Alanlar"), columns);
        file.Save();
        return QFileInfo(path).lastModified() != written;
    };
    const QList<DesignColumn> designed = {{QStringLiteral("ODANO"), QStringLiteral("ODA NO"), 80}};
    EXPECT_TRUE(readAndSave(designed)); // the defaults were missing
    EXPECT_FALSE(readAndSave(designed));
    EXPECT_TRUE(readAndSave({{QStringLiteral("ODANO"), QStringLiteral("ODA NO"), 90}}));
}

// A line without a closing bracket, a key with an empty name and trailing zero bytes do not stop
// the read. The column before them is kept, with its caption decoded.
TEST(ListDesign, DamagedOrForeignEncodedFileGivesWhatItCan) {
    DesignFolder design;
    // Windows-1254 bytes (an older station's file), a broken line and zero bytes.
    static const char damaged[] = "[Alanlar]\nADI=M\xfc\xfeteri,90\n[Genel\n=x\n\0\0";
    // The length is given explicitly, so the zero bytes become part of the file.
    design.Write(QStringLiteral("FDamaged.Tnm"), QByteArray(damaged, sizeof(damaged) - 1));
    ListDesignFile file(design.home, QStringLiteral("FDamaged"));
    file.Load();
    const ListDesign read = ListDesign::Read(file, QStringLiteral("Müşteriler"));
    ASSERT_EQ(read.columns.size(), 1);
    EXPECT_EQ(read.columns[0].caption, QStringLiteral("Müşteri"));

    design.Write(QStringLiteral("FEmpty.Tnm"), "[Genel]\nTarih Filitresi Aktif=0\n");
    ListDesignFile empty(design.home, QStringLiteral("FEmpty"));
    empty.Load();
    // A file with no Alanlar section gives no columns.
    EXPECT_TRUE(ListDesign::Read(empty, QStringLiteral("Boş")).columns.isEmpty());
}

// When the count equals the row limit, the hint to filter with % replaces the count. Otherwise the
// total is shown, with dot thousands in Turkish, or with comma thousands and English wording when
// the flag is false. An empty limit text shows the total, and a count of 0 against a limit of 0
// still shows the total.
TEST(ListCountText, CountsAndTheFirstRowsHint) {
    const auto same = [](const QString& text) { return text; };
    EXPECT_EQ(ListCountText::Text(1000, QStringLiteral("1000"), true, same),
              QStringLiteral("İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    EXPECT_EQ(ListCountText::Text(999, QStringLiteral("1000"), true, same),
              QStringLiteral("Toplam : 999 Kayıt"));
    EXPECT_EQ(ListCountText::Text(0, QStringLiteral("0"), true, same), QStringLiteral("Toplam : 0 Kayıt"));
    EXPECT_EQ(ListCountText::Text(1234567, QString(), true, same),
              QStringLiteral("Toplam : 1.234.567 Kayıt"));
    EXPECT_EQ(ListCountText::Text(1234567, QString(), false, same),
              QStringLiteral("Total : 1,234,567 Records"));
}

} // namespace
