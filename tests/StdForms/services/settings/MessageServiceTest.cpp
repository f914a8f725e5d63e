/*
 * Tests the message service through ScriptedMessageService, which records each shown message with
 * its kind, title and text and takes its answers from answerYes, answerNo, answerCancel and
 * answerText. The fixture ties it to a temporary StationHome and a ManualClock set to 09.03.2024
 * 14:05:07. Error log entries therefore land in Errors/ErrorLog.Txt, in a section named for the
 * date, under keys of the form "time : user". MemorySettings answers the two error-handling
 * switches and records every key read.
 */
#include "IniFile.h"
#include "ManualClock.h"
#include "MemorySettings.h"
#include "ScriptedMessageService.h"
#include "StationHome.h"
#include "TestPrinters.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MessageServiceTest : public testing::Test {
protected:
    // ReportError takes its show and log switches from this reader.
    MessageServiceTest() { messages.setSettingsReader(&settings); }

    IniFile errorLog() {
        // Reloaded from disk on every call, so each check sees what the service actually wrote.
        IniFile log(home.filePath(QStringLiteral("Errors/ErrorLog.Txt")));
        log.load();
        return log;
    }

    // Members are built in declaration order: dir before home, and home and clock before messages,
    // which takes both.
    QTemporaryDir dir;
    StationHome home{dir.path()};
    ManualClock clock{QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7))};
    ScriptedMessageService messages{home, clock};
    MemorySettings settings;
};

TEST_F(MessageServiceTest, ReportErrorShowsAndLogsAsTheSettingsSay) {
    struct Case {
        QString show, keep;
        bool shown, logged;
    };
    // Only the exact text "1" turns a switch on; " 1" with a blank and "evet" both count as off.
    const Case cases[] = {
        {u"1"_qs, u"1"_qs, true, true},
        {u"0"_qs, u"1"_qs, false, true},
        {u"1"_qs, u"0"_qs, true, false},
        {u" 1"_qs, u"evet"_qs, false, false},
    };
    // Each case logs one second later, at 14:05:08 to 14:05:11. Building the key as "14:05:0" plus
    // the number works only while second stays below 10.
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.show + u'/' + c.keep).toStdString());
        settings.values = {{u"Error Handling/Error Mesajlarini Goster"_qs, c.show},
                           {u"Error Handling/Error Mesajlarini Kaydet"_qs, c.keep}};
        messages.clearShown();
        clock.set(QDateTime(QDate(2024, 3, 9), QTime(14, 5, ++second)));
        const QString text = u"Kayıt bulunamadı "_qs + QString::number(second);

        messages.ReportError(text);

        EXPECT_EQ(messages.texts(MessageKind::Error), c.shown ? QStringList{text} : QStringList{});
        // The key ends in " : " with nothing after it, because no user code is set in this test.
        const auto entry =
            errorLog().value(u"09.03.2024"_qs, u"14:05:0"_qs + QString::number(second) + u" : "_qs);
        EXPECT_EQ(entry, c.logged ? std::optional(text) : std::nullopt);
    }
    EXPECT_EQ(settings.read.first(), u"Error Handling/Error Mesajlarini Goster"_qs);
    // Four reports read two settings each, which gives 8 reads, and the show switch is read before
    // the keep switch.
    EXPECT_EQ(settings.read.size(), 8) << "both settings are read at every report";
}

TEST_F(MessageServiceTest, ErrorLogHoldsOneEntryPerSecondAndUser) {
    messages.setUserCode(u"AYŞE"_qs);
    messages.AppendErrorLog(u"birinci"_qs);
    // Same key, so the entry is replaced, and the line break is stored as a blank.
    messages.AppendErrorLog(u"ikinci\nsatır"_qs); // same second and user: replaces the first
    // 1000 ms moves the clock to 14:05:08, which makes a new key.
    clock.advance(1000);
    messages.AppendErrorLog(u"üçüncü"_qs);

    const IniFile log = errorLog();
    EXPECT_EQ(log.keys(u"09.03.2024"_qs), (QStringList{u"14:05:07 : AYŞE"_qs, u"14:05:08 : AYŞE"_qs}));
    EXPECT_EQ(log.value(u"09.03.2024"_qs, u"14:05:07 : AYŞE"_qs), u"ikinci satır"_qs);
    EXPECT_EQ(log.value(u"09.03.2024"_qs, u"14:05:08 : AYŞE"_qs), u"üçüncü"_qs);
}

TEST_F(MessageServiceTest, UnwritableErrorLogIsPutAsideAndTheNextErrorStartsANewOne) {
    // A folder in place of the log file makes the write fail.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Errors/ErrorLog.Txt/x"))));
    messages.AppendErrorLog(u"kaybolur"_qs);
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("Errors/09.03.2024ErrorLog.Txt/x"))).isDir());

    clock.advance(1000);
    // The next entry starts a fresh ErrorLog.Txt at the usual path.
    messages.AppendErrorLog(u"yeni kütük"_qs);
    EXPECT_EQ(errorLog().value(u"09.03.2024"_qs, u"14:05:08 : "_qs), u"yeni kütük"_qs);
}

TEST_F(MessageServiceTest, StatusTextReachesTheRegisteredBarAndPanelZeroIsBlankForOtherLanguages) {
    // With no sink registered, showing status text does nothing and does not fail.
    messages.ShowStatusText(u"Bağlantı Yok"_qs, 0); // nothing registered: nothing happens

    QMap<int, QString> panels;
    messages.setStatusSink([&](int panel, const QString& text) { panels[panel] = text; });
    messages.ShowStatusText(u"Bağlanıldı"_qs, 0);
    messages.ShowStatusText(u"Kullanıcı: ADMIN"_qs, 1);
    EXPECT_EQ(panels, (QMap<int, QString>{{0, u"Bağlanıldı"_qs}, {1, u"Kullanıcı: ADMIN"_qs}}));

    // Once the user language is en, panel 0 is blanked while other panels still get their text.
    messages.setUserLanguage(u"en"_qs);
    messages.ShowStatusText(u"Config tablosuna yazilamadi: x"_qs, 0);
    messages.ShowStatusText(u"User: ADMIN"_qs, 1);
    EXPECT_EQ(panels, (QMap<int, QString>{{0, QString()}, {1, u"User: ADMIN"_qs}}));

    messages.setStatusSink([](int, const QString&) { throw std::out_of_range("panel"); });
    // An exception thrown by the sink is swallowed, so a bad panel number cannot break the caller.
    EXPECT_NO_THROW(messages.ShowStatusText(u"x"_qs, 7));
}

TEST_F(MessageServiceTest, MessagesAreTranslatedForOtherLanguagesExceptTheYesNoCancelBox) {
    // The translator is applied only after a language is set; the warning and first confirmation
    // pass unchanged. The yes/no/cancel box is never translated, even under de.
    messages.setTranslator([](const QString& text) { return u"EN:"_qs + text; });
    messages.answerYes();
    messages.answerNo();
    messages.ShowWarning(u"Uyarı"_qs);
    EXPECT_TRUE(messages.AskConfirmation(u"Emin misiniz?"_qs));

    messages.setUserLanguage(u"de"_qs);
    messages.answerCancel();
    messages.ShowError(u"Hata"_qs);
    messages.ShowMessageDialog(u"Mesaj"_qs);
    EXPECT_FALSE(messages.AskYesNoCancel(u"Devam?"_qs));
    EXPECT_FALSE(messages.AskConfirmation(u"Sil?"_qs));

    const QList<std::pair<MessageKind, QString>> expected = {
        {MessageKind::Warning, u"Uyarı"_qs},      {MessageKind::Confirmation, u"Emin misiniz?"_qs},
        {MessageKind::Error, u"EN:Hata"_qs},      {MessageKind::MessageDialog, u"EN:Mesaj"_qs},
        {MessageKind::YesNoCancel, u"Devam?"_qs}, {MessageKind::Confirmation, u"EN:Sil?"_qs},
    };
    ASSERT_EQ(messages.shown().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages.shown()[i].kind, expected[i].first) << i;
        EXPECT_EQ(messages.shown()[i].text, expected[i].second) << i;
    }
}

// Cancel returns false and leaves value as it was. A text answer returns true, replaces value, and
// the title is recorded. A question with no answer queued, or with an answer of the wrong kind,
// throws logic_error.
TEST_F(MessageServiceTest, InputBoxesTakeTheScriptedAnswerOrKeepTheValueOnCancel) {
    QString value = u"RIROR"_qs;
    messages.answerCancel();
    EXPECT_FALSE(messages.InputBox(u"Şirket Kodunu Giriniz"_qs,
                                   u"Boşluk veya Noktalama İşareti Olmamalıdır"_qs, value));
    EXPECT_EQ(value, u"RIROR"_qs);

    messages.answerText(u"gizli"_qs);
    EXPECT_TRUE(messages.PasswordBox(u"Şifre Giriş"_qs, u"Sistem Şifrenizi Giriniz."_qs, value));
    EXPECT_EQ(value, u"gizli"_qs);
    EXPECT_EQ(messages.shown().last().title, u"Şifre Giriş"_qs);

    EXPECT_THROW(messages.AskConfirmation(u"Cevapsız soru"_qs), std::logic_error);
    messages.answerText(u"metin"_qs);
    EXPECT_THROW(messages.AskYesNoCancel(u"Yanlış cevap türü"_qs), std::logic_error);
}

} // namespace
