/*
 * Tests GuestKeyInfoModel on the database, settings and message recorder of KeyStationTestBed. The
 * model looks up the stay of a room, or of a share of it, and gives its guests' names joined by
 * commas. A setting chooses whether the names come from the stay rows or from the MISAFIR guest
 * cards. A room with no stay leads to a question about reservations.
 */
#include "GuestKeyInfoModel.h"
#include "KeyStationTestBed.h"

#include <gtest/gtest.h>

namespace {

class GuestKeyInfoModelTest : public testing::Test {
protected:
    KeyStationTestBed bed;
    GuestKeyInfoModel model{bed.stationMessages, bed.statements, bed.db, bed.settings};

    void useNamesOfTheStay(bool fromStayRows) {
        // Writes the setting that picks the source of the names, with "1" choosing the stay rows.
        bed.settings.WriteConfigValue("Tarvok", "Dunel2 Kullanimda", fromStayRows ? "1" : "0");
    }
    // Both input texts are set before each find, so a share text from an earlier call does not
    // carry over.
    QString find(const QString& room, const QString& share = {}) {
        model.roomText = room;
        model.shareText = share;
        model.find();
        return model.guestNames();
    }
};

TEST_F(GuestKeyInfoModelTest, NamesComeFromTheStayRowsOrFromTheGuestCards) {
    useNamesOfTheStay(true);
    EXPECT_EQ(find("101"), "Ayşe Yılmaz,Çağrı Öztürk");
    useNamesOfTheStay(false);
    // Only the card's name changes, which shows that the second mode reads MISAFIR.
    bed.db.exec("UPDATE MISAFIR SET ADI='Ayşe Y.' WHERE MID=10");
    EXPECT_EQ(find("101"), "Ayşe Y.,Çağrı Öztürk");
}

TEST_F(GuestKeyInfoModelTest, AGuestWithoutGuestCardGivesAnEmptyName) {
    useNamesOfTheStay(false);
    EXPECT_EQ(find("101", "S"), "") << "MID 12 has no MISAFIR row";
    bed.db.exec("DELETE FROM MISAFIR WHERE MID=11");
    EXPECT_EQ(find("101"), "Ayşe Yılmaz,") << "the separator is still added";
}

TEST_F(GuestKeyInfoModelTest, EmptyRoomFindsNothing) {
    EXPECT_EQ(find("  "), "");
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

TEST_F(GuestKeyInfoModelTest, YesToTheReservationsQuestionSearchesThemAtOnce) {
    useNamesOfTheStay(true);
    QList<bool> switched;
    QObject::connect(&model, &GuestKeyInfoModel::guestTypeChanged,
                     [&](bool reservations) { switched << reservations; });
    // The recorder answers yes to the next question, so room 102's reservation is searched within
    // the same find.
    bed.messages.answerYes();
    EXPECT_EQ(find("102"), "Şükrü Ünal");
    EXPECT_TRUE(model.reservationsChosen);
    EXPECT_EQ(switched, QList<bool>({true}));
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation),
              QStringList({"Bu odada konaklayan misafir yok! Rezervasyonlara bakılsın mı?"}));
}

TEST_F(GuestKeyInfoModelTest, NoReservationShowsTheMessageAndKeepsTheNames) {
    useNamesOfTheStay(true);
    find("101");
    // With reservations already chosen and room 103 having none, the names found for room 101 stay
    // shown.
    model.reservationsChosen = true;
    EXPECT_EQ(find("103"), "Ayşe Yılmaz,Çağrı Öztürk");
    EXPECT_EQ(
        bed.messages.texts(MessageKind::MessageDialog),
        QStringList({"Bu odada misafir yok! Lütfen oda için rezervasyon girdikten sonra işlem yapınız."}));
}

} // namespace
