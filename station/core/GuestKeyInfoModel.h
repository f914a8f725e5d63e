#pragma once

#include <QObject>
#include <QString>

class SettingsReader;
class SqlConnection;
class SqlStatements;
class StationMessages;

// The find of the guest key lookup window: the stay of the key's room (in-house, or the earliest
// reservation, with the chosen share code) and the names of its guests. It only reads.
class GuestKeyInfoModel : public QObject {
    Q_OBJECT
public:
    GuestKeyInfoModel(StationMessages& stationMessages, SqlStatements& statements, SqlConnection& db,
                      SettingsReader& settings, QObject* parent = nullptr);

    QString roomText;
    QString shareText;
    bool reservationsChosen = false;

    // The guest names of the stay last found, separated by ",".
    const QString& guestNames() const { return guestNames_; }
    void clearGuestNames();

    // "&Bul" and every click on the in-house / reservation choice.
    void find();
    // A click on the choice.
    void chooseGuestType(bool reservations);

signals:
    // The choice was switched to reservations by the find itself.
    void guestTypeChanged(bool reservations);
    void guestNamesChanged(const QString& names);

private:
    void listGuests(const QVariant& stayNumber);
    QString guestName();

    StationMessages& stationMessages_;
    SqlStatements& statements_;
    SqlConnection& db_;
    SettingsReader& settings_;
    QString guestNames_;
};
