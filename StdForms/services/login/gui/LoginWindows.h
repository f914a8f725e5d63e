#pragma once

#include "DatabaseWindows.h"
#include "HandlerGuard.h"
#include "LoginFormOpenRules.h"

#include <functional>

class LoginServices;
class QWidget;

// The windows of the login and of the database choice, and the three entries the
// main window calls: the login ("Sisteme Giriş" and at start), "Açılışta Varsayılan
// Otel Veritabanını Değiştir" and "Otel Veritabanını Değiştir".
class LoginWindows : public DatabaseWindows {
public:
    explicit LoginWindows(LoginServices& services, QWidget* parent = nullptr);
    ~LoginWindows() override;

    // The login form; false when it ended without a login: the program then ends
    // (through the end hook).
    bool ShowLogin() override;
    // "Açılışta Varsayılan Otel Veritabanını Değiştir".
    void ChangeDefaultDatabase();
    // "Otel Veritabanını Değiştir": the system password, then another database for this run.
    void SelectHotelDatabase();

    bool ShowDatabaseOperations() override;
    std::optional<QString> PickServerDatabase(const QStringList& names) override;
    std::optional<QString> PickDatabaseFile(const QString& folder) override;

    // How the program ends when the login is cancelled; quits the event loop by default.
    void setProgramEnd(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
    void setParent(QWidget* parent) { parent_ = parent; }
    FormOpenRules& rules() { return rules_; }

private:
    LoginServices& services_;
    QWidget* parent_;
    LoginFormOpenRules rules_;
    std::function<void()> endProgram_;
    HandlerGuard guard_;
};
