/*
 * Connects the login services to Qt dialogs. It registers itself as the services' windows for its
 * own lifetime, opens the login and database-operations forms through OpenDialogForm with its
 * rules, and offers pickers for a server database or a database file. The login and the two
 * database entries run inside guard_.
 */
#include "LoginWindows.h"

#include "CurrentUserState.h"
#include "DefaultDatabaseChoice.h"
#include "LoginServices.h"
#include "MessageService.h"
#include "TFDBSec.h"
#include "TFDYSec.h"
#include "TFLogin.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>

LoginWindows::LoginWindows(LoginServices& services, QWidget* parent)
    : services_(services), parent_(parent), rules_(services),
      endProgram_([] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }),
      guard_(nullptr, services.context().messages) {
    services_.setWindows(this);
}

LoginWindows::~LoginWindows() {
    // Cleared here, so the services keep no pointer to a destroyed window set.
    services_.setWindows(nullptr);
}

bool LoginWindows::ShowLogin() {
    MessageService& messages = services_.context().messages;
    int result = 0;
    guard_.run([&] {
        result = OpenDialogForm(std::make_unique<TFLogin>(services_.login(), messages, parent_), 0, messages,
                                &rules_);
    });
    // Both are required: a form accepted without a logged-in user still ends the program.
    const bool loggedIn = result == QDialog::Accepted && services_.context().user.loggedIn;
    // The hook may have been replaced by an empty function through setProgramEnd, so it is tested
    // first.
    if (!loggedIn && endProgram_)
        endProgram_();
    return loggedIn;
}

void LoginWindows::ChangeDefaultDatabase() {
    guard_.run([this] { services_.databases().ChangeDefaultDatabase(); });
}

void LoginWindows::SelectHotelDatabase() {
    guard_.run([this] {
        // The database is changed only after the system password passes.
        if (services_.passwords().CheckSystemPassword())
            services_.databases().SelectHotelDatabase();
    });
}

bool LoginWindows::ShowDatabaseOperations() {
    MessageService& messages = services_.context().messages;
    // The choice lives on the stack for as long as the modal form is open.
    DefaultDatabaseChoice choice(services_.context(), services_.databases());
    return OpenDialogForm(std::make_unique<TFDYSec>(choice, messages, parent_), 0, messages, &rules_) ==
           QDialog::Accepted;
}

std::optional<QString> LoginWindows::PickServerDatabase(const QStringList& names) {
    TFDBSec dialog(names, parent_);
    // A cancelled dialog and an empty selection both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.choice().isEmpty())
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> LoginWindows::PickDatabaseFile(const QString& folder) {
    const QString file =
        QFileDialog::getOpenFileName(parent_, QString(), folder, QStringLiteral("Databases (*.db)"));
    // A cancelled file dialog returns an empty name, which gives nothing.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}
