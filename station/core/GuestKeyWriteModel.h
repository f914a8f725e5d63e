#pragma once

#include "GuestKeyForm.h"
#include "KeyStatement.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <optional>

class SqlStatements;
class StationMessages;
struct GuestKeyWritePreparation;

// What the guest key writing window does apart from drawing itself: the room list, leaving the room
// box, the share box, the in-house / reservation choice, the find action with its questions and the
// production number lookup. The window copies the clerk's typing into form() and redraws itself from
// this object when it signals changed().
class GuestKeyWriteModel : public QObject {
    Q_OBJECT
public:
    struct Guest {
        int sira = 0;
        QString name;
    };
    using PasswordCheck = std::function<bool(const QString& operationName)>;

    static constexpr const char* ProductionNumberOperation = "Varnix Anahtar Uretim No Degistirme";

    GuestKeyWriteModel(StationMessages& stationMessages, SqlStatements& statements,
                       PasswordCheck checkOperationPassword, QObject* parent = nullptr);

    GuestKeyForm& form() { return form_; }
    const GuestKeyForm& form() const { return form_; }
    const QString& caption() const { return caption_; }
    const QStringList& rooms() const { return rooms_; }
    const QStringList& shareItems() const { return shareItems_; }
    int shareIndex() const { return shareIndex_; }
    bool guestListOpen() const { return guestListOpen_; }
    const QList<Guest>& guests() const { return guests_; }
    bool productionNumberEditable() const { return productionNumberEditable_; }

    // Showing the window: no share code chosen, the room list read again, the guest list closed,
    // the production number locked.
    void show();
    // The key information window's preparation for a new original or copy key.
    void prepare(const GuestKeyWritePreparation& preparation);

    // Leaving the room box with the room text now in form().
    void leaveRoomBox();
    // A click on the in-house / reservation choice.
    void chooseGuestType(bool reservations);
    // The clerk picked another share code.
    void chooseShare(int index);
    void chooseGuest(int sira);
    // A change of the share box.
    void find();
    // "&Bul" and a double click on the window: the find, then the key number of a copy and the
    // production number read from the register again.
    void findWithRegister();
    void lookUpProductionNumber();
    // Double click on "Üretim No": editable once the operation password is given.
    void unlockProductionNumber();
    // "&Kaydet" recorded a key: "Anahtar No" shows the number it was recorded with.
    void keyRecorded(int keyNumber);

signals:
    void changed();

private:
    // What showing the window does before the room list is read again.
    void clearForShowing();
    void resetStayFields();
    void fillShareBox(const QString& room);
    void selectShare(int index);
    bool copyKeyNumberFromRegister(const QString& room);
    void takeStay(const std::optional<QSqlRecord>& stay);
    void openGuestList(int stayNumber);
    void closeGuestList();
    // Runs a stay statement; false (message shown, fields handled) on an error.
    bool runStay(const KeyStatement& statement, std::optional<QSqlRecord>& result, const QString& errorPrefix,
                 bool resetOnError);
    QString room() const { return form_.roomText; }

    StationMessages& stationMessages_;
    SqlStatements& statements_;
    PasswordCheck checkOperationPassword_;

    GuestKeyForm form_;
    QString caption_ = QStringLiteral("Misafir Anahtarı Kayıt");
    QStringList rooms_;
    QStringList shareItems_;
    int shareIndex_ = -1;
    bool guestListOpen_ = false;
    QList<Guest> guests_;
    bool productionNumberEditable_ = false;
};
