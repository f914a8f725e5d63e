// A form's design file (Tnm/<name>.Tnm) as a list reads it: columns, titles, filters, the tab
// filter and its conditions, the detail grids. Reading writes the defaults the file lacks; a
// second reading of the file so written finds the same design and changes nothing more.
#include "DesignColumn.h"
#include "FuzzExpect.h"
#include "ListDesign.h"
#include "ListDesignFile.h"
#include "SqlDialect.h"
#include "StationHome.h"
#include "TabFilter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QString kForm = QStringLiteral("FFUZZ");

// Built once for the whole run: every input is written into the same temporary folder, which lasts
// until the process ends.
const StationHome& Home() {
    static const QTemporaryDir folder;
    static const StationHome home(folder.path());
    return home;
}

// A file that cannot be opened gives empty bytes rather than an error, so it still compares with
// the other reading.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Save comes after both detail reads, so the defaults written by each of them reach the file in
// one write.
ListDesign ReadDesign(ListDesignFile& file) {
    file.Load();
    ListDesign design = ListDesign::Read(file, QStringLiteral("Fuzz Listesi"));
    const QList<DesignColumn> grid{{QStringLiteral("ODANO"), QStringLiteral("ODA NO"), 80},
                                   {QStringLiteral("ADI"), QStringLiteral("ADI"), 120}};
    design.ReadDetail(file, grid);
    design.ReadRecordDetail(file, grid);
    file.Save();
    return design;
}

// Only the fields named here are checked for staying alike between readings; a field left out can
// change unnoticed.
bool SameDesign(const ListDesign& a, const ListDesign& b) {
    return a.columns == b.columns && a.mandatoryFields == b.mandatoryFields &&
           a.dateFilterActive == b.dateFilterActive && a.dateFieldName == b.dateFieldName &&
           a.dateFieldHasTime == b.dateFieldHasTime && a.gridReadOnly == b.gridReadOnly &&
           a.listTitle == b.listTitle && a.cardTitle == b.cardTitle && a.detailTitle == b.detailTitle &&
           a.tabFieldName == b.tabFieldName && a.tabWidth == b.tabWidth && a.tabStatement == b.tabStatement &&
           a.tabValues == b.tabValues && a.detailColumns == b.detailColumns &&
           a.detailGridReadOnly == b.detailGridReadOnly && a.recordDetailColumns == b.recordDetailColumns &&
           a.editButtonColumn == b.editButtonColumn && a.autoOpenColumn == b.autoOpenColumn;
}

// Each tab of the design gives a condition on either engine.
void TabConditions(const ListDesign& design) {
    for (const QString& tab : TabFilter::Tabs(design.tabValues))
        for (const SqlEngine engine : {SqlEngine::Sqlite, SqlEngine::Postgres})
            TabFilter::Condition(tab, design.tabFieldName, SqlDialect::forEngine(engine));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ListDesignFile file(Home(), kForm);
    {
        // The temporary home starts empty, so the form's folder is made first; the enclosing block
        // closes the file, so its bytes are on disk before the design is read.
        QDir().mkpath(QFileInfo(file.Path()).absolutePath());
        QFile input(file.Path());
        FuzzExpect(input.open(QIODevice::WriteOnly | QIODevice::Truncate),
                   "the design file cannot be written");
        input.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    const ListDesign first = ReadDesign(file);
    TabConditions(first);

    // Taken after the first save, so it holds the input with the defaults already added.
    const QByteArray written = ReadAll(file.Path());
    // A new file object, so nothing kept by the first one can make the second reading look alike.
    ListDesignFile again(Home(), kForm);
    const ListDesign second = ReadDesign(again);
    FuzzExpect(SameDesign(first, second), "a design file read twice gives one design");
    // A second save must write the very same bytes, not merely the same design.
    FuzzExpect(ReadAll(file.Path()) == written, "a second reading writes nothing new");
    return 0;
}
