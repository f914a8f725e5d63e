#include "StationApplication.h"

#include "Clock.h"
#include "CreationScriptFile.h"
#include "DatabaseConnector.h"
#include "ErrorText.h"
#include "FirstStartDatabaseFile.h"
#include "FormLauncher.h"
#include "GuestKeyWindowSet.h"
#include "InputFailure.h"
#include "LocalTimeZone.h"
#include "LoginContext.h"
#include "LoginServices.h"
#include "LoginWindows.h"
#include "ProgramOutput.h"
#include "QtMessageService.h"
#include "QtTranslations.h"
#include "QuitOnSignal.h"
#include "SerialSettingsDialog.h"
#include "SettingsStore.h"
#include "Station.h"
#include "StationHome.h"
#include "StoredSerialSettings.h"
#include "TFDM.h"
#include "TFKeyWriteLog.h"
#include "TFRoomKey.h"
#include "TFSDM.h"

#include <QApplication>
#include <QLocale>

StationApplication::StationApplication(const StationHome& home, MessageService& messages,
                                       const QStringList& programParameters, LoginStep login)
    : messages_(messages), loginStep_(std::move(login)) {
    // Before the data module: its start-up may create the demo database on a local server, or
    // offer the home's database file on a first start.
    CreationScriptFile::supply(home.root());
    if (programParameters.isEmpty())
        FirstStartDatabaseFile::supply(home.root());
    sdm_ = std::make_unique<TFSDM>(messages, home, profile_, programParameters);
    // The login answers the database dialog and the demo database creation the start-up may need.
    login_ = std::make_unique<LoginServices>(*sdm_);
    loginWindows_ = std::make_unique<LoginWindows>(*login_);
    DatabaseConnector& connector = sdm_->Connector();
    const std::function<void()> programEnd = connector.programEnd();
    connector.setProgramEnd([] { throw StartUpEnded{}; });
    output_ = std::make_unique<ProgramOutput>();
    formContext_ = std::make_unique<FormContext>(FormContext{*sdm_, *login_, *output_});
    sdm_->Start();
    connector.setProgramEnd(programEnd);
    dm_ = std::make_unique<TFDM>(*sdm_);
    serialSettings_ = std::make_unique<StoredSerialSettings>(sdm_->Settings());
    main_ = std::make_unique<TFMain>(
        messages, sdm_->Settings(), *serialSettings_, frameworkCommands(), [this](QWidget* parent) {
            SerialSettingsDialog::editConnectionSettings(main_->station().link(), *serialSettings_, parent);
        });
    loginWindows_->setParent(main_.get());
    createForms();
    main_->setGuestKeyWindowFactory([this](Station& station) { return createGuestKeyWindows(station); });
}

StationApplication::~StationApplication() {
    // The forms and the main window's key windows use the data modules; they go first.
    launcher_.reset();
    main_.reset();
}

// The list windows of the station, made at start-up and opened from the main window's menu.
void StationApplication::createForms() {
    formRegistry_.Register<TFRoomKey>(QStringLiteral("TFRoomKey"));
    formRegistry_.Register<TFKeyWriteLog>(QStringLiteral("TFKeyWriteLog"));
    launcher_ = std::make_unique<FormLauncher>(*formContext_, formRegistry_);
    launcher_->SetMainWindow(main_.get());
    launcher_->CreateForm(QStringLiteral("TFRoomKey"));
    launcher_->CreateForm(QStringLiteral("TFKeyWriteLog"));
}

void StationApplication::editWorkingParameters() {
    if (!login_->passwords().CheckSystemPassword())
        return;
    launcher_->OpenGenericList(QStringLiteral("CONFIG"));
    const QString& group = sdm_->CurrentUser.group;
    AccessRights& rights = login_->rights();
    // Rights that cannot be read were told by the list itself; the settings are read again then
    // too, which costs nothing if nothing changed.
    const bool mayHaveChanged = rights.HasRefreshRight(group, QStringLiteral("CONFIG")) ||
                                rights.HasDeleteRight(group, QStringLiteral("CONFIG"));
    if (mayHaveChanged || rights.ReadFailure())
        sdm_->Settings().ClearSettingsCache();
}

TFMain::FrameworkCommands StationApplication::frameworkCommands() {
    return {[this] { return loginStep_ ? loginStep_(*login_) : loginWindows_->ShowLogin(); },
            [this] { loginWindows_->ChangeDefaultDatabase(); },
            [this] { loginWindows_->SelectHotelDatabase(); },
            [this] { editWorkingParameters(); },
            [this] { launcher_->OpenListForm(QStringLiteral("TFKeyWriteLog"), 0, true); },
            [this] { launcher_->OpenListForm(QStringLiteral("TFRoomKey"), 0, true); }};
}

std::unique_ptr<GuestKeyWindows> StationApplication::createGuestKeyWindows(Station& station) {
    GuestKeyWindowSet::Services services{
        station,
        sdm_->Statements(),
        sdm_->DB(),
        sdm_->Settings(),
        sdm_->CurrentUser,
        [this](const QString& operation) { return login_->passwords().CheckOperationPassword(operation); },
        [this](const QString& text) { messages_.ShowError(text); }};
    return std::make_unique<GuestKeyWindowSet>(services);
}

StationApplication::LoginStep StationApplication::scriptedLogin(const QString& code,
                                                                const QString& password) {
    return [code, password](LoginServices& services) {
        try {
            UserLogin& login = services.login();
            login.Prepare();
            return login.Ok(code, password, QString(), false) == UserLogin::OkResult::LoggedIn;
        } catch (const InputFailure& failure) {
            services.context().messages.ShowError(failure.text());
            return false;
        }
    };
}

int StationApplication::run(int argc, char** argv) {
    LocalTimeZone::pinSystemZone();
    QApplication application(argc, argv);
    const QuitOnSignal quitOnSignal;
    InstallQtTurkishTranslations(application);
    // Dates, numbers and the status line in the Turkish form whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const ApplicationProfile profile = ApplicationProfile::station();
    QApplication::setApplicationName(profile.title);
    const StationHome home = StationHome::ofApplication();
    QtMessageService messages(profile.title, home, Clock::current());
    try {
        StationApplication station(home, messages, StationHome::programParameters(application.arguments()));
        if (QuitOnSignal::received())
            return 0;
        station.mainWindow().show();
        // Closing the main window ends the program, also while another of its windows is open.
        QObject::connect(&station.mainWindow(), &TFMain::closed, &application, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        return application.exec();
    } catch (const StartUpEnded&) {
        return 0;
    } catch (const std::exception& error) {
        messages.ShowError(ErrorText(error));
        return 1;
    }
}
