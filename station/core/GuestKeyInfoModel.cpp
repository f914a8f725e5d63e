/*
 * Finds the stay for a room and lists the names of its guests. find runs the stay query. On a hit,
 * listGuests walks the guest rows in the shared q2 query, and guestName reads the current row of
 * q2 for each guest. Results reach the window only through the guestNamesChanged and
 * guestTypeChanged signals. When nobody is in-house, the user may switch the search to
 * reservations.
 */
#include "GuestKeyInfoModel.h"

#include "GuestKeyStatements.h"
#include "SettingsReader.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationMessages.h"

#include <QSqlQuery>

GuestKeyInfoModel::GuestKeyInfoModel(StationMessages& stationMessages, SqlStatements& statements,
                                     SqlConnection& db, SettingsReader& settings, QObject* parent)
    : QObject(parent), stationMessages_(stationMessages), statements_(statements), db_(db),
      settings_(settings) {}

// The window is told of the empty list as well.
void GuestKeyInfoModel::clearGuestNames() {
    guestNames_.clear();
    emit guestNamesChanged(guestNames_);
}

// The find runs again at once under the new choice.
void GuestKeyInfoModel::chooseGuestType(bool reservations) {
    reservationsChosen = reservations;
    find();
}

void GuestKeyInfoModel::find() {
    const QString room = roomText.trimmed();
    // With no room, nothing is searched and the last names stay as they were.
    if (room.isEmpty())
        return;
    QSqlQuery stay;
    try {
        const KeyStatement statement = GuestKeyStatements::stay(room, shareText, reservationsChosen);
        // The statement builder and exec may throw SqlError. Both cases are shown as a read
        // failure of the chosen kind.
        stay = db_.exec(statement.text, statement.values);
    } catch (const SqlError& error) {
        stationMessages_.ShowStationMessage((reservationsChosen
                                                 ? QStringLiteral("Rezervasyon kaydı okunamadı! Hata: ")
                                                 : QStringLiteral("Check in kaydı okunamadı! Hata: ")) +
                                            error.text());
        return;
    }
    // Only the first stay row is used.
    if (stay.next()) {
        listGuests(stay.value(QStringLiteral("KNO")));
        return;
    }
    if (reservationsChosen) {
        stationMessages_.ShowStationMessage(QStringLiteral(
            "Bu odada misafir yok! Lütfen oda için rezervasyon girdikten sonra işlem yapınız."));
        return;
    }
    // The question is asked only in the in-house search. The reservation search that follows ends
    // at the message above, so this can recurse only once.
    if (stationMessages_.AskStationConfirmation(
            QStringLiteral("Bu odada konaklayan misafir yok! Rezervasyonlara bakılsın mı?"))) {
        // The signal goes first, so the window's choice shows reservations before their names
        // arrive.
        emit guestTypeChanged(true);
        chooseGuestType(true);
    }
}

// Uses q2 of the shared SqlStatements, so another query on q2 between these steps would replace
// the guests being listed.
void GuestKeyInfoModel::listGuests(const QVariant& stayNumber) {
    statements_.ExecuteSqlSecond(GuestKeyStatements::stayGuests(stayNumber));
    guestNames_.clear();
    TDDSet& guests = statements_.q2;
    // A query that did not open leaves the list empty, and the empty list is still emitted.
    if (guests.Active())
        for (guests.First(); !guests.Eof(); guests.Next()) {
            if (!guestNames_.isEmpty())
                guestNames_ += QLatin1Char(',');
            guestNames_ += guestName();
        }
    emit guestNamesChanged(guestNames_);
}

// The guest of the current REZKISI row: first name and surname of the row itself, or the name of
// the guest's card in MISAFIR, as the hotel keeps its guests.
QString GuestKeyInfoModel::guestName() {
    // Any value of the setting other than "0" takes the name from the row itself.
    TDDSet& guest = statements_.q2;
    if (settings_.readSetting(QStringLiteral("Tarvok"), QStringLiteral("Dunel2 Kullanimda"),
                              QStringLiteral("0")) != QStringLiteral("0"))
        return guest.FieldByName(QStringLiteral("AD")).AsString() + QLatin1Char(' ') +
               guest.FieldByName(QStringLiteral("SOYAD")).AsString();
    const QVariant identity = guest.FieldByName(QStringLiteral("MID")).Value();
    // A guest without a MID gets an empty name, but still adds a comma to the list.
    if (identity.isNull() || identity.toString().isEmpty())
        return {};
    const KeyStatement firstName = GuestKeyStatements::guestFirstName(identity);
    return statements_.SQLLookup(firstName.text, firstName.values);
}
