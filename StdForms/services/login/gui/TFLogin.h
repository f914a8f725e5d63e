#pragma once

#include "HandlerGuard.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class UpperCaseEdit;
class MessageService;
class UserLogin;

// The login form: a user code, a password and (on the server) a language. It
// closes only after a successful login or when the user confirms that the
// program ends; Esc and the window's close key do nothing.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    TFLogin(UserLogin& login, MessageService& messages, QWidget* parent = nullptr);
    ~TFLogin() override;

    // True when the user chose to end the program with "&Cancel".
    bool exitRequested() const { return exitRequested_; }

    UpperCaseEdit* codeEdit() const { return edKodu_; }
    UpperCaseEdit* passwordEdit() const { return edSifre_; }
    QComboBox* languageCombo() const { return cbDil_; }
    QLabel* languageLabel() const { return lblDil_; }
    QPushButton* okButton() const { return btnOk_; }
    QPushButton* cancelButton() const { return btnCancel_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok();
    void submit();
    void cancel();
    void codeLeft();
    void finish(int result);

    UserLogin& login_;
    HandlerGuard guard_;
    bool closing_ = false;
    bool exitRequested_ = false;
    UpperCaseEdit* edKodu_;
    UpperCaseEdit* edSifre_;
    QLabel* lblDil_;
    QComboBox* cbDil_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};
