/*
 * Reads the form design file for the list page through ListDesignFile. Read gathers the list
 * settings from the general, title, tab and mandatory-field sections and the column section.
 * ReadDetail and ReadRecordDetail add the detail grids for forms that have them. WriteNew seeds a
 * fresh file from the grid. An empty detail column section is filled from the grid's current
 * columns before it is read back.
 */
#include "ListDesign.h"

#include "ListDesignFile.h"
#include "TDDSet.h"

namespace {
const QString kGeneral = QStringLiteral("Genel");
const QString kTitles = QStringLiteral("Başlık");
const QString kTabs = QStringLiteral("Ilk Formdaki Tab Ayarlari");
const QString kMandatory = QStringLiteral("Zorunlu Alanlar");

void ReadTabs(ListDesignFile& file, ListDesign& design) {
    design.tabFieldName = file.ValueOrWrite(kTabs, QStringLiteral("Tab de kullanilacak Alan"), QString());
    // Without a tab field, the width, statement and values stay at their defaults and are not
    // looked up.
    if (design.tabFieldName.isEmpty())
        return;
    design.tabWidth = file.ValueOrWrite(kTabs, QStringLiteral("Tab Genisligi"), QStringLiteral("0")).toInt();
    design.tabStatement = file.ValueOrWrite(kTabs, QStringLiteral("SQL"), QString());
    // A tab statement takes precedence: the numbered values are read only when SQL is empty.
    if (!design.tabStatement.isEmpty())
        return;
    // Keys "1" to "100" are all scanned, with no stop at gaps, so entries under "1" and "5" both
    // count; empty values are skipped.
    for (int i = 1; i <= 100; ++i) {
        const QString value = file.Value(kTabs, QString::number(i)).value_or(QString());
        if (!value.isEmpty())
            design.tabValues << value;
    }
}
} // namespace

ListDesign ListDesign::Read(ListDesignFile& file, const QString& caption) {
    ListDesign design;
    design.dateFilterActive = file.ValueOrWrite(kGeneral, QStringLiteral("Tarih Filitresi Aktif"),
                                                QStringLiteral("0")) == QStringLiteral("1");
    // The date field name is read only when the filter is active, and it is kept upper-cased.
    if (design.dateFilterActive)
        design.dateFieldName = file.ValueOrWrite(kGeneral, QStringLiteral("Tablodaki Tarih Alaninin Adi"),
                                                 QStringLiteral("TARIH"))
                                   .toUpper();
    design.dateFieldHasTime =
        file.ValueOrWrite(kGeneral, QStringLiteral("Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor"),
                          QStringLiteral("0")) == QStringLiteral("1");
    design.mandatoryFields = file.Keys(kMandatory);
    design.columns = file.Columns(QStringLiteral("Alanlar"));
    // Each of the three titles defaults to the form's caption.
    design.listTitle = file.ValueOrWrite(kTitles, QStringLiteral("Liste Başlığı"), caption);
    design.cardTitle = file.ValueOrWrite(kTitles, QStringLiteral("Kart Başlığı"), caption);
    design.detailTitle = file.ValueOrWrite(kTitles, QStringLiteral("Detay Başlığı"), caption);
    design.gridReadOnly = file.ValueOrWrite(kGeneral, QStringLiteral("Listeden Bilgi Girilemesin"),
                                            QStringLiteral("0")) == QStringLiteral("1");
    ReadTabs(file, design);
    return design;
}

namespace {
// A grid section, filled from the grid when it names no column.
QList<DesignColumn> SectionOrGrid(ListDesignFile& file, const QString& section,
                                  const QList<DesignColumn>& grid) {
    if (file.Keys(section).isEmpty())
        file.SetColumns(section, grid);
    // Reading back after writing returns the columns as the file now holds them.
    return file.Columns(section);
}

QString FieldNameAt(const QList<DesignColumn>& columns, int index) {
    // An index past the end gives an empty name, which serves as the default when the section has
    // too few columns.
    return index < columns.size() ? columns[index].fieldName : QString();
}
} // namespace

void ListDesign::ReadDetail(ListDesignFile& file, const QList<DesignColumn>& gridColumns) {
    detailGridReadOnly = file.ValueOrWrite(kGeneral, QStringLiteral("Detay Listeden Bilgi Girilemesin"),
                                           QStringLiteral("0")) == QStringLiteral("1");
    detailColumns = SectionOrGrid(file, QStringLiteral("Detay Alanlar"), gridColumns);
}

void ListDesign::ReadRecordDetail(ListDesignFile& file, const QList<DesignColumn>& gridColumns) {
    const QString parameters = QStringLiteral("Record Form Detay Parametreleri");
    const QString editButton = QStringLiteral("Edit Buton Kolonu");
    const QString autoOpen = QStringLiteral("Otomatik Acilacak Kolon");
    recordDetailColumns = SectionOrGrid(file, QStringLiteral("Record Form Detay Alanlar"), gridColumns);
    editButtonColumn =
        file.ValueOrWrite(parameters, editButton, FieldNameAt(recordDetailColumns, 0)).toUpper();
    // The second column opens by itself; a section of one column opens that one.
    const int autoOpenDefault = recordDetailColumns.size() == 1 ? 0 : 1;
    autoOpenColumn =
        file.ValueOrWrite(parameters, autoOpen, FieldNameAt(recordDetailColumns, autoOpenDefault)).toUpper();
    // Both names are written back upper-cased, so the file ends up holding them as they are used.
    file.SetValue(parameters, editButton, editButtonColumn);
    file.SetValue(parameters, autoOpen, autoOpenColumn);
}

void ListDesign::WriteNew(ListDesignFile& file, const QList<DesignColumn>& columns, const TDDSet& list) {
    file.SetColumns(QStringLiteral("Alanlar"), columns);
    // When the file already has a mandatory section, its entries are kept and none are derived
    // from the table.
    if (file.HasSection(kMandatory))
        return;
    for (const DesignColumn& column : columns) {
        const int field = list.FieldIndex(column.fieldName);
        // Fields the list's data set lacks are skipped; each required field is stored with its
        // caption as the value.
        if (field >= 0 && list.FieldDef(field).required)
            file.SetValue(kMandatory, column.fieldName, column.caption);
    }
}
