/*
 * Answers --help and --version before the station starts. infoText scans the arguments and returns
 * the text for the first such flag it meets; usage holds the help text.
 */
#include "StationCommandLine.h"

#include "VelmoraVersion.h"

QString StationCommandLine::infoText(const QStringList& arguments) {
    // The loop starts at 1 to skip the program name. The first flag found wins, so "-v -h" prints
    // the version. Other arguments, such as a database file, are passed over here.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return usage();
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return QStringLiteral("velmora-station %1\n").arg(QLatin1String(VelmoraVersion));
    }
    // An empty string tells the caller to go on and start the station.
    return {};
}

QString StationCommandLine::usage() {
    return QStringLiteral(
        "Kullanım: velmora-station [--home KLASÖR] [DOSYA.db | VERİTABANI SUNUCU KULLANICI [ŞİFRE]]\n"
        "Velmora Kapı Kilit: otel resepsiyonunun anahtar kartı istasyonu.\n"
        "\n"
        "  --home KLASÖR    istasyon evi (Database.Ini, DB/, Errors/ ...); verilmezse $VELMORA_HOME,\n"
        "                   yazılabilirse programın klasörü, yoksa ~/.local/share/velmora\n"
        "  DOSYA.db         bu veritabanı dosyasını aç (bulunamazsa istasyon evinin DB/ klasöründe aranır)\n"
        "  VERİTABANI SUNUCU KULLANICI [ŞİFRE]\n"
        "                   PostgreSQL sunucusundaki veritabanını aç; şifreyi komut satırına yazmayın,\n"
        "                   PGPASSWORD ya da ~/.pgpass ile verin (komut satırı herkese görünür)\n"
        "  -h, --help       bu yardımı göster\n"
        "  -v, --version    sürümü göster\n"
        "\n"
        "Varnixin seri portu için kullanıcı dialout grubunda olmalıdır.\n");
}
