/*
 * Keeps one fixed list of setting definitions, each with the place that holds it (CONFIG table,
 * station rows of that table, or the database INI file), its section, key, default and a note on
 * who reads it. The list is built by buildCatalogue on the first call to all() and kept for the
 * rest of the run. The helpers config, workstation and databaseIni differ only in the place they
 * set. find scans that same list and compares place, section and key exactly, so letter case and
 * accents in the names must match.
 */
#include "SettingsCatalogue.h"

namespace {

// The braces fill the fields in declaration order: place, then section, key, default and reader
// note. The literals are decoded as UTF-8, so section and key names with Turkish letters compare
// equal to the QStrings that the reading code passes.
SettingDefinition config(const char* section, const char* key, const char* defaultValue, const char* readBy) {
    return {SettingPlace::Config, QString::fromUtf8(section), QString::fromUtf8(key),
            QString::fromUtf8(defaultValue), QString::fromUtf8(readBy)};
}

// Station settings are listed with the bare section name. The computer-name prefix is added only
// when the store reads or writes them.
SettingDefinition workstation(const char* section, const char* key, const char* defaultValue,
                              const char* readBy) {
    // Built through config so all three helpers fill the text fields the same way; only the place
    // is overwritten afterwards.
    SettingDefinition setting = config(section, key, defaultValue, readBy);
    setting.place = SettingPlace::WorkstationConfig;
    return setting;
}

// Same pattern as workstation, for values kept in the database settings file rather than in the
// table.
SettingDefinition databaseIni(const char* section, const char* key, const char* defaultValue,
                              const char* readBy) {
    SettingDefinition setting = config(section, key, defaultValue, readBy);
    setting.place = SettingPlace::DatabaseIni;
    return setting;
}

// Entries are grouped by the code that reads them. The same section name may appear under
// different places, because find also matches on place.
QList<SettingDefinition> buildCatalogue() {
    return {
        // Where the database is (DatabaseConnector::LoadDatabaseSettings).
        databaseIni("Database", "SQL Server 2000", "1",
                    "LoadDatabaseSettings: \"1\" server database, else file"),
        databaseIni("SQL Server Params", "Server Name", "",
                    "LoadDatabaseSettings; default: DefaultSqlServerName (local \"zivuzaro\" cluster)"),
        databaseIni("SQL Server Params", "Numeric Pswd Encrypted", "",
                    "LoadDatabaseSettings; default \"Demo Server Password\" for the local demo server, else "
                    "empty"),
        databaseIni("SQL Server Params", "Demo Server Password", "47385926",
                    "LoadDatabaseSettings: the local demo server's password, read only for that server"),
        databaseIni("SQL Server Params", "Login Name", "",
                    "LoadDatabaseSettings; default \"SA\" for the local demo server, else PGUSER, else the "
                    "user running the program"),
        databaseIni("SQL Server Params", "Database Name", "", "LoadDatabaseSettings (server database)"),
        databaseIni("Hotel", "Veri Tabanı Dosyası", "DB/VELMORA.db", "LoadDatabaseSettings (database file)"),
        databaseIni("Otel", "Program Tarihi Gece Raporu Alınca Değişsin", "1",
                    "LoadDatabaseSettings; not used"),
        databaseIni("Rapor Tasarim", "Raporda Standart Unvan2", "", "data module start; reports"),

        // Messages.
        config("Error Handling", "Error Mesajlarini Goster", "1",
               "MessageService::ReportError: show the error"),
        config("Error Handling", "Error Mesajlarini Kaydet", "1",
               "MessageService::ReportError: write ErrorLog.Txt"),
        config("LANG", "Textlerin Tercumesini Onaylat", "0", "translation: confirm translations"),

        // Read when the shared data module starts.
        config("Excel", "Excelde Background Renkleri Kullan", "1",
               "data module start; spreadsheet export colours"),
        workstation("Printer", "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)", "0",
                    "data module start; default list output kind"),
        config("Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore", "0",
               "data module start; names the user's MNU file"),
        config("Gorunum", "Std Formda Koyu Yazi", "1", "data module start; bold rows in standard forms"),
        config("Gorunum", "Std Formda Yazi Buyuklugu Degissin", "1",
               "data module start; font size of standard forms"),
        config("Gorunum", "Std Formda Yazi Fontu", "9", "data module start; font size of standard forms"),
        config("TL", "TL Kodu", "TL", "data module start; local currency code"),
        config("TL", "Ana Para Birimi", "TL", "data module start; main currency in the status line"),
        config("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0",
               "data module start; reports"),
        config("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1", "data module start; reports"),
        config("Sistem", "Ozel Yetkiniz Yok Mesajı", "", "data module start; rights message"),
        config("Yetkilendirme", "Güvenlik Sistemi Devrede", "0", "data module start; SecurityActive"),
        config("Sistem", "Parametreleri Hafızada Tut", "1", "data module start; settings cache switch"),
        config("DataSet", "Listelerde Std Kayit Sayisi", "1000",
               "data module start; standard list record count"),
        config("Sistem", "Form Adı Kaydet Modu", "0", "data module start; standard forms"),
        config("Sistem", "MDI Sistem Std Olarak Aktif", "1", "data module start; tabbed windows"),
        config("Sistem", "UZUNSQL Log tutma aktif", "0", "data module start; long statement log"),
        config("Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "3",
               "data module start; long statement limit"),
        config("Sistem", "Ekranda Listeler Koyu Formatta Gorunsun", "0",
               "data module start; bold list content"),
        config("Log", "Database LogTut Aktif", "1", "login; user code of the record log"),

        // Standard forms.
        workstation("Genel", "Hesap Makinesi Programı", "",
                    "standard forms: the calculator (Ctrl+Shift+F12); empty: the first usual calculator "
                    "on the path"),

        // Statements and schema maintenance.
        config("Raporlar", "Zaman Asimi Suresi", "300", "statement operations; command time-out in seconds"),
        workstation("Database Islemleri", "Teknik Hata Mesajlarini Uyar", "0",
                    "schema maintenance; \"1\" reports failed schema statements"),

        // Key writing (main window start).
        config("Anahtar Yazma", "Zidave Programinda Anahtar Sayisi Yazilsin", "0", "main window start"),
        config("Anahtar Yazma", "Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi", "EK3",
               "main window start"),
        config("Anahtar Yazma", "POS Kart Olarak Kullan", "1", "main window start"),
        workstation("Anahtar", "Yazilan Anahtar Geri Okunsun", "1",
                    "main window start; \"1\" reads a written key back and compares it"),
    };
}

} // namespace

// The function-local static is built on the first call only, and its initialisation is thread-safe
// in C++11. The returned reference stays valid until the program ends.
const QList<SettingDefinition>& SettingsCatalogue::all() {
    static const QList<SettingDefinition> catalogue = buildCatalogue();
    return catalogue;
}

// A linear scan that returns the first entry matching all three of place, section and key. A
// station setting must be looked up with its section name without the computer prefix.
std::optional<SettingDefinition> SettingsCatalogue::find(SettingPlace place, const QString& section,
                                                         const QString& key) {
    for (const SettingDefinition& setting : all())
        if (setting.place == place && setting.section == section && setting.key == key)
            return setting;
    // nullopt means the setting is not catalogued under that place; it does not say whether it
    // exists in storage.
    return std::nullopt;
}
