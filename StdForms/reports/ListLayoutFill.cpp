/*
 * Reads a layout file and fills it through TextLayout::Fill, taking the context's values from the
 * data module, its settings and the clock. The master and detail datasets are wrapped as records
 * on the stack for the single Fill call. A statement inside the layout is opened as a new dataset
 * on the data module's connection and is owned by the records that read it.
 */
#include "ListLayoutFill.h"

#include "Clock.h"
#include "DataSetRecords.h"
#include "DatabaseConnector.h"
#include "InputFailure.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlStatements.h"
#include "TDDSet.h"
#include "TFSDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The rows of a layout's own statement.
class StatementRecords : public DataSetRecords {
public:
    // The records own the dataset they read, so a statement's rows stay open while the layout goes
    // through them. The base gets its reference before the pointer is moved into the member; the
    // dataset object itself does not move.
    explicit StatementRecords(std::unique_ptr<TDDSet> dataSet)
        : DataSetRecords(*dataSet), dataSet_(std::move(dataSet)) {}

private:
    std::unique_ptr<TDDSet> dataSet_;
};

// A new dataset on the data module's connection and message service, opened on the statement.
std::unique_ptr<TDDSet> Opened(TFSDM& sdm, const QString& statement) {
    auto dataSet = std::make_unique<TDDSet>();
    dataSet->SetConnection(&sdm.DB());
    dataSet->SetMessages(&sdm.Messages());
    dataSet->SetCommandText(statement);
    dataSet->Open();
    return dataSet;
}

// A workstation switch is on only when its value is exactly "1"; any other text counts as off.
bool On(SettingsStore& settings, const QString& section, const QString& key, const QString& defaultValue) {
    return settings.ReadWorkstationConfigValue(section, key, defaultValue) == QStringLiteral("1");
}

} // namespace

namespace ListLayoutFill {

FilledLayout Run(TFSDM& sdm, const QString& path, TDDSet& master, TDDSet& detail) {
    QFile file(path);
    MessageService& messages = sdm.Messages();
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw InputFailure(QDir::toNativeSeparators(path) + QLatin1Char(' ') +
                           messages.translated(QStringLiteral("Form Dosyasi Bulunamadi")));
    QString text = QString::fromUtf8(file.readAll());
    // Carriage returns are removed and one final newline is dropped, so splitting at newlines
    // leaves no empty last line.
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    SettingsStore& settings = sdm.Settings();
    const QString printer = QStringLiteral("Printer");
    TextLayoutContext context;
    context.layoutName = QFileInfo(path).fileName();
    context.user = sdm.CurrentUser.code;
    context.now = Clock::current().now();
    context.today = context.now.date();
    context.programDate = sdm.ProgramDate();
    const QString database = DatabaseConnector::ConnectionDatabaseName(sdm.DB());
    // The heading is looked up under the open database's name and defaults to that name.
    context.heading = settings.ReadConfigValue(QStringLiteral("Rapor Baslik"), database, database);
    context.countLine = On(settings, QStringLiteral("Rapor Ciktisi"),
                           QStringLiteral("Listelenen Kismi Yazsin"), QStringLiteral("1"));
    context.boldByFont =
        On(settings, printer, QStringLiteral("FONT Alanina Göre Koyu Yaz"), QStringLiteral("0"));
    // The bold codes are stored as numbers in the settings; text that is not a number gives 0.
    context.boldOn = settings
                         .ReadWorkstationConfigValue(printer, QStringLiteral("Dos Çıktısında Koyu Yazı Modu"),
                                                     QStringLiteral("71"))
                         .toInt();
    context.boldOff =
        settings
            .ReadWorkstationConfigValue(printer, QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"),
                                        QStringLiteral("72"))
            .toInt();
    context.programDateLiteral = sdm.Statements().SqlProgramDateLiteral();
    context.askContinue = [&messages](const QString& question) { return messages.AskConfirmation(question); };
    context.showMessage = [&messages](const QString& text) { messages.ShowMessageDialog(text); };
    context.runStatement = [&sdm](const QString& statement) -> std::unique_ptr<LayoutRecords> {
        return std::make_unique<StatementRecords>(Opened(sdm, statement));
    };
    DataSetRecords masterRecords(master);
    DataSetRecords detailRecords(detail);
    return TextLayout::Fill(text.split(u'\n'), context, &masterRecords, &detailRecords);
}

} // namespace ListLayoutFill
