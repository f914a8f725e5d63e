#pragma once

#include "ApplicationProfile.h"
#include "FormContext.h"
#include "FormRegistry.h"
#include "TFMain.h"

#include <QStringList>
#include <functional>
#include <memory>

class FormLauncher;
class LoginServices;
class LoginWindows;
class MessageService;
class ProgramOutput;
class StationHome;
class StoredSerialSettings;
class TFDM;
class TFSDM;

// The running station, created in its start-up order: the identity values, the shared data
// module (which connects and prepares the database), the hotel data module and the main
// window. Showing the main window logs the user in and brings the encoder up.
class StationApplication {
public:
    // How the user logs in; by default the login window.
    using LoginStep = std::function<bool(LoginServices& services)>;
    // Thrown by the constructor when the start-up ends the program: the database dialog was
    // cancelled, or the database named on the command line cannot be used (after its message).
    struct StartUpEnded {};

    StationApplication(const StationHome& home, MessageService& messages,
                       const QStringList& programParameters, LoginStep login = {});
    ~StationApplication();

    const ApplicationProfile& profile() const { return profile_; }
    TFSDM& sdm() { return *sdm_; }
    TFDM& dm() { return *dm_; }
    LoginServices& loginServices() { return *login_; }
    TFMain& mainWindow() { return *main_; }
    FormLauncher& forms() { return *launcher_; }

    // A login without the window, as "&Ok" with these entries would do (scripts and measurements).
    static LoginStep scriptedLogin(const QString& code, const QString& password);

    // The program: Qt's Turkish texts, the title, the station; returns the exit code.
    static int run(int argc, char** argv);

private:
    TFMain::FrameworkCommands frameworkCommands();
    std::unique_ptr<GuestKeyWindows> createGuestKeyWindows(Station& station);
    void createForms();
    // "Çalışma Parametreleri": the settings table, read again afterwards by whoever may change it.
    void editWorkingParameters();

    ApplicationProfile profile_ = ApplicationProfile::station();
    MessageService& messages_;
    LoginStep loginStep_;
    std::unique_ptr<TFSDM> sdm_;
    std::unique_ptr<LoginServices> login_;
    std::unique_ptr<LoginWindows> loginWindows_;
    std::unique_ptr<TFDM> dm_;
    std::unique_ptr<StoredSerialSettings> serialSettings_;
    std::unique_ptr<ProgramOutput> output_;
    std::unique_ptr<FormContext> formContext_;
    FormRegistry formRegistry_;
    std::unique_ptr<FormLauncher> launcher_;
    std::unique_ptr<TFMain> main_;
};
