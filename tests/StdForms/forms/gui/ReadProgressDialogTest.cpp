// The progress of a long read: nothing for a moment, then a dialog of the window whose
// button stops the read, gone when the read ends.
#include "ReadProgressDialog.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ReadProgressDialog, ShowsAfterAMomentAndItsButtonStopsTheRead) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Anahtar Yazma Kayıtları"));
    ReadProgressDialog progress(window, [](const QString& text) { return text; });
    EXPECT_TRUE(progress.StillWanted(ReadProgressDialog::ShowAfterMs - 1));
    EXPECT_EQ(progress.Dialog(), nullptr);

    EXPECT_TRUE(progress.StillWanted(ReadProgressDialog::ShowAfterMs));
    ASSERT_NE(progress.Dialog(), nullptr);
    EXPECT_TRUE(progress.Dialog()->isVisible());
    EXPECT_EQ(progress.Dialog()->parentWidget(), &window);
    EXPECT_EQ(progress.Dialog()->labelText(), QStringLiteral("Kayıtlar okunuyor..."));
    QPushButton* stop = progress.Dialog()->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("İptal"));
    EXPECT_TRUE(progress.StillWanted(ReadProgressDialog::ShowAfterMs + 50));
    stop->click();
    EXPECT_FALSE(progress.StillWanted(ReadProgressDialog::ShowAfterMs + 100));

    progress.Finished();
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_TRUE(progress.StillWanted(10)); // the next read starts afresh
}
