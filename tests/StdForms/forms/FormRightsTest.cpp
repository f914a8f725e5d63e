// The buttons and menu items of a standard form when the group's rights cannot be read.
#include "FormRights.h"
#include "LoginTestBed.h"

#include <gtest/gtest.h>

namespace {

// Dropping USERD makes reading the group's rights fail. Every button right is then false and all
// twelve menu items are disabled, yet only one error is reported although both Buttons and
// MenuItems ran.
TEST(FormRights, RightsThatCannotBeReadEnableNothingAndSayWhyOnce) {
    LoginTestBed bed;
    bed.Exec("DROP TABLE USERD");
    FormRights rights(bed.sdm->Statements(), bed.messages);
    const FormButtonRights buttons = rights.Buttons("G", "Deneme Listesi", 7);
    for (bool enabled : {buttons.newRec, buttons.editRec, buttons.deleteRec, buttons.selectRec,
                         buttons.cloneRec, buttons.printRec, buttons.report, buttons.detail})
        EXPECT_FALSE(enabled);
    EXPECT_EQ(rights.MenuItems("G", "Deneme Listesi", 7, 12), QList<bool>(12, false));
    const QStringList errors = bed.messages.texts(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1) << "one message for the form";
    EXPECT_TRUE(errors[0].startsWith("Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n"))
        << errors[0].toStdString();
}

} // namespace
