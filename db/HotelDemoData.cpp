/*
 * Fills an empty hotel database with a fixed demo hotel whose dates are day offsets from a given
 * day. A Loader holding the connection and that day inserts the rooms, then the stays with their
 * guests, then the key register with its key write log, then the hotel and branch rows. A stay's
 * position in the stays array is its KNO, and the key rows reach their stay by that index, so
 * reordering or inserting stays changes which stay each key belongs to. load itself opens no
 * transaction; the caller wraps it.
 */
#include "HotelDemoData.h"

#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QStringList>
#include <QTime>
#include <QVariantList>

namespace {

// One RES row; arrival -2 and departure 2 mean a stay that began two days before today and ends
// two days after.
struct DemoStay {
    const char* room;
    char state;            // 'I' in-house, 'R' reservation, 'O' departed
    int arrival;           // days from today
    int departure;         // days from today
    QTime departureTime;   // 00:00 means "not given"
    const char* shareCode; // "" room holder, "S", "SS" sharers
    QStringList guests;    // "Ad Soyad"
};

// The departure time shared by most stays.
const QTime noon(12, 0);

// The stays in order of their numbers (KNO 1, 2, ...).
const DemoStay stays[] = {
    {"101", 'I', -2, 2, noon, "", {"Ayşe Yılmaz", "Mehmet Yılmaz"}},
    {"102", 'I', -1, 1, QTime(11, 0), "", {"Çağla Şahin"}},
    {"103", 'I', -3, 4, QTime(10, 0), "", {"Hans Müller", "Anna Müller"}},
    {"104", 'I', -1, 3, noon, "", {"İsmail Güneş"}},
    {"104", 'I', -1, 3, noon, "S", {"Gülşen Doğan"}},
    {"105", 'I', 0, 2, QTime(0, 0), "", {"Ömer Çelik"}},
    {"106", 'I', -2, 5, QTime(14, 30), "", {"Şükrü Aydın", "Ümit Aydın", "Işıl Aydın"}},
    {"201", 'I', -4, 1, noon, "", {"John Smith"}},
    {"202", 'I', -1, 2, QTime(11, 55), "", {"Élodie Martin", "Pierre Martin"}},
    {"203", 'I', 0, 3, noon, "", {"Ebru Kılıç"}},
    {"204", 'I', -2, 2, noon, "", {"Hakan Yıldız"}},
    {"204", 'I', -2, 2, noon, "S", {"Özge Aksoy"}},
    {"204", 'I', -2, 2, noon, "SS", {"Barış Çetin"}},
    {"205", 'I', -1, 4, noon, "", {"Derya Kaya"}},
    {"206", 'I', -1, 1, noon, "S", {"Emre Arslan"}},
    {"301", 'I', -5, 1, QTime(9, 0), "", {"Zeynep Polat"}},
    {"302", 'I', -1, 6, noon, "", {"Tuğba Özdemir", "Kerem Acar"}},
    {"303", 'I', 0, 2, noon, "", {"Seda Uçar"}},
    {"304", 'I', -3, 3, noon, "", {"Oğuz Şimşek"}},
    {"305", 'I', -2, 2, noon, "", {"Natalia Ivanova"}},
    {"401", 'I', -1, 3, QTime(13, 20), "", {"Gökhan Yüce", "Çiğdem Yüce"}},
    {"402", 'I', -6, 1, noon, "", {"Ali Rıza Öz"}},
    {"107", 'R', 1, 3, noon, "", {"Fatma Kurt"}},
    {"107", 'R', 5, 8, noon, "", {"Mustafa Ekinci"}},
    {"108", 'R', 2, 6, noon, "", {"Burcu Tekin"}},
    {"108", 'R', 2, 6, noon, "S", {"Can Tekin"}},
    {"207", 'R', 1, 2, QTime(10, 0), "", {"Peter Jansen"}},
    {"306", 'R', 3, 7, noon, "", {"Merve Bulut"}},
    {"403", 'R', 1, 4, noon, "", {"Sinan Öztürk", "Elif Öztürk"}},
    {"101", 'R', 2, 5, noon, "", {"Deniz Aslan"}},
    {"404", 'R', 7, 9, noon, "", {"Kübra Şen"}},
    {"102", 'O', -4, -1, noon, "", {"Hüseyin Çakır"}},
    {"303", 'O', -3, 0, noon, "", {"Gizem Ateş"}},
};

// Register rows: room, stay number, production number, keys issued; for the key history, whether
// an earlier original of the stay was replaced by the current one and which key did not read back
// as written (0: none).
struct DemoKey {
    const char* room;
    // 1-based index into stays, equal to that stay's KNO.
    int stay;
    int production;
    int keys;
    // When true, keyRegister logs one earlier original key with production one lower before the
    // current keys.
    bool replacedOriginal;
    // 1-based number of the key logged with VerifyFailed.
    int failedKey;
};

// In the third row, stay 11 is room 204's holder: an original at production 11 is logged, then
// three keys at 12, and key 3 fails verification.
const DemoKey keys[] = {{"101", 1, 5, 2, false, 0}, {"102", 2, 63, 1, false, 0}, {"204", 11, 12, 3, true, 3}};

// What became of a logged key write (ANAHTARLOG.SONUC).
constexpr int WrittenAndVerified = 3;
constexpr int VerifyFailed = 4;

class Loader {
public:
    // Holds the connection by reference; it must outlive the loader.
    Loader(SqlConnection& connection, const QDate& today) : db_(connection), today_(today) {}

    // Forty rooms numbered floor*100 + number, 101 to 410; number 10 is a four-bed SUIT, odd
    // numbers DBL and even STD with two beds, so 203 is DBL and 204 STD.
    void rooms() {
        for (int floor = 1; floor <= 4; ++floor)
            for (int number = 1; number <= 10; ++number) {
                const QString type = number == 10 ? QStringLiteral("SUIT")
                                     : number % 2 ? QStringLiteral("DBL")
                                                  : QStringLiteral("STD");
                db_.exec(QStringLiteral(
                             "INSERT INTO ODALAR (ODANO, ODATIPI, KAT, YATAKSAYISI) VALUES (?, ?, ?, ?)"),
                         {QString::number(floor * 100 + number), type, floor, number == 10 ? 4 : 2});
            }
    }

    void staysAndGuests() {
        // KNO follows the array position from 1 and MID counts guests across all stays, so both
        // depend on the array's order.
        int kno = 0;
        int mid = 0;
        for (const DemoStay& stay : stays) {
            ++kno;
            // The departure day and the departure time of day are kept apart.
            const QDateTime departure = today_.addDays(stay.departure).startOfDay();
            // Only the time of day matters here, carried on the dialect's fixed time-only day; a
            // 00:00 entry is stored unchanged as midnight.
            const QDateTime departureTime(SqlDialect::timeOnlyDay(), stay.departureTime);
            const bool holder = QByteArray(stay.shareCode).isEmpty();
            // Bound in column order: the share code goes to MADI1, the holder flag to ODA (1 for
            // the holder), its inverse to SHARENO and the guest count to YETISKIN; ANAHTAR, COCUK
            // and EK3 start at 0.
            db_.exec(QStringLiteral(
                         "INSERT INTO RES (KNO, ODANO, DURUM, CITARIHI, COUTTARIHI, COSAATI, MADI1, "
                         "ODA, SHARENO, ANAHTAR, YETISKIN, COCUK, EK3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                         "?, 0, 0)"),
                     {kno, QString::fromUtf8(stay.room), QString(QChar::fromLatin1(stay.state)),
                      today_.addDays(stay.arrival).startOfDay(), departure, departureTime,
                      QString::fromUtf8(stay.shareCode), holder ? 1 : 0, holder ? 0 : 1,
                      int(stay.guests.size())});
            // SIRA numbers the guests within one stay from 1.
            int sira = 0;
            for (const QString& guest : stay.guests) {
                ++mid;
                // Split at the last blank: a three-word name keeps its first two words as AD and
                // its last as SOYAD; with no blank the index is -1, and both AD and SOYAD receive
                // the whole name.
                const qsizetype blank = guest.lastIndexOf(u' ');
                db_.exec(QStringLiteral("INSERT INTO MISAFIR (MID, ADI, UYRUK) VALUES (?, ?, ?)"),
                         {mid, guest, nationality(guest)});
                db_.exec(
                    QStringLiteral("INSERT INTO REZKISI (KNO, SIRA, AD, SOYAD, MID) VALUES (?, ?, ?, ?, ?)"),
                    {kno, ++sira, guest.left(blank), guest.mid(blank + 1), mid});
            }
        }
    }

    // For each register row: an ANAHTAR row with the stay's checkout, the key count copied into
    // RES.ANAHTAR and EK3, then the log entries.
    void keyRegister() {
        for (const DemoKey& key : keys) {
            const DemoStay& stay = stays[key.stay - 1];
            // Unlike RES's split fields, the checkout here joins day and time in one value.
            const QDateTime checkout(today_.addDays(stay.departure), stay.departureTime);
            db_.exec(
                QStringLiteral(
                    "INSERT INTO ANAHTAR (ODANO, URETIMNO, COUTTARIH, SAYISI, KNO) VALUES (?, ?, ?, ?, ?)"),
                {QString::fromUtf8(key.room), key.production, checkout, key.keys, key.stay});
            db_.exec(QStringLiteral("UPDATE RES SET ANAHTAR = ?, EK3 = ? WHERE KNO = ?"),
                     {key.keys, key.keys, key.stay});
            const QDateTime arrival(today_.addDays(stay.arrival), QTime(14, 0));
            // The replaced original was written at arrival, the current keys an hour later.
            if (key.replacedOriginal)
                logKey(key, checkout, key.production - 1, 1, arrival, WrittenAndVerified);
            // Key n is logged n*5 minutes after its base: with an arrival at 14:00, two keys log
            // at 14:05 and 14:10; with a replaced original the base is 15:00, so three keys log at
            // 15:05, 15:10 and 15:15.
            const QDateTime written = key.replacedOriginal ? arrival.addSecs(3600) : arrival;
            for (int number = 1; number <= key.keys; ++number)
                logKey(key, checkout, key.production, number, written.addSecs(number * 300),
                       number == key.failedKey ? VerifyFailed : WrittenAndVerified);
        }
    }

    void logKey(const DemoKey& key, const QDateTime& checkout, int production, int number,
                const QDateTime& writtenAt, int result) {
        // The key keeps the checkout time in steps of 20 minutes.
        const QTime onKey(checkout.time().hour(), checkout.time().minute() / 20 * 20);
        // Zero-padded to eight uppercase hex digits from a fixed base plus stay*16 + key number,
        // so keys 1 to 15 of different stays never share a code.
        const QString cardCode =
            QStringLiteral("%1").arg(0x5A3C1000 + key.stay * 16 + number, 8, 16, QLatin1Char('0')).toUpper();
        // COUTSAAT carries the rounded time on the time-only day, for example 11:55 becomes 11:40
        // and 12:00 stays 12:00; KAYDEDEN is always 'S' and the EKHAK fields are 0.
        db_.exec(QStringLiteral("INSERT INTO ANAHTARLOG (KNO, ODANO, VERNO, URETIMNO, COUTTARIH, COUTSAAT, "
                                "ANAHTARNO, EKHAK1, EKHAK2, EKHAK3, EKHAK4, EKHAK5, KAYDEDEN, KAYITTARIH, "
                                "SONUC) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 'S', ?, ?)"),
                 {key.stay, QString::fromUtf8(key.room), cardCode, production, checkout,
                  QDateTime(SqlDialect::timeOnlyDay(), onKey), number, writtenAt, result});
    }

    // One branch row and the hotel row, whose room count of 40 matches what rooms() inserts.
    void hotelAndBranch() {
        db_.exec(
            QStringLiteral("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (1, 'MRK', 'Merkez')"));
        db_.exec(QStringLiteral("INSERT INTO OTEL (OTEL, ODASAYI, KISISAYI, UNVAN, ADRES, TEL) VALUES "
                                "('VELMORA', 40, 90, 'Velmora Otelcilik A.Ş.', 'Kordon Boyu 12, İzmir', "
                                "'0232 000 00 00')"));
    }

private:
    // YABANCI when the full name ends with one of the listed surnames, otherwise TC; the test is
    // on the end of the text, not on a whole word.
    static QString nationality(const QString& name) {
        static const QStringList foreign = {"Müller", "Smith", "Martin", "Ivanova", "Jansen"};
        for (const QString& surname : foreign)
            if (name.endsWith(surname))
                return QStringLiteral("YABANCI");
        return QStringLiteral("TC");
    }

    SqlConnection& db_;
    QDate today_;
};

} // namespace

// keyRegister must follow staysAndGuests, because it updates RES rows that staysAndGuests
// inserted.
void HotelDemoData::load(SqlConnection& connection, const QDate& today) {
    Loader loader(connection, today);
    loader.rooms();
    loader.staysAndGuests();
    loader.keyRegister();
    loader.hotelAndBranch();
}
