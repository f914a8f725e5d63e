/*
 * Runs the login form over a UserLogin object that holds the logic. On show, UserLogin prepares
 * the code and the language list; leaving the code box asks it for that user's language; Ok
 * submits through guard_, and Cancel asks it to confirm. The form closes only through finish,
 * which sets closing_ so that reject and closeEvent let the close pass; any other Esc or close
 * request is swallowed.
 */
#include "TFLogin.h"

#include "InputFailure.h"
#include "MessageService.h"
#include "UpperCaseEdit.h"
#include "UserLogin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFLogin::TFLogin(UserLogin& login, MessageService& messages, QWidget* parent)
    : QDialog(parent), login_(login), guard_(this, messages) {
    setObjectName("FLogin");
    setWindowTitle(QStringLiteral("Korva Login"));
    edKodu_ = new UpperCaseEdit(this);
    edKodu_->setObjectName(UserLogin::CodeEdit);
    edSifre_ = new UpperCaseEdit(this);
    edSifre_->setObjectName(UserLogin::PasswordEdit);
    edSifre_->setEchoMode(QLineEdit::Password);
    cbDil_ = new QComboBox(this);
    cbDil_->setObjectName("cbDil");
    lblDil_ = new QLabel(QStringLiteral("Language"), this);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName("btnOk");
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel_->setObjectName("btnCancel");
    btnCancel_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Code"), edKodu_);
    form->addRow(QStringLiteral("Password"), edSifre_);
    form->addRow(lblDil_, cbDil_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnOk_, &QPushButton::clicked, this, &TFLogin::ok);
    connect(btnCancel_, &QPushButton::clicked, this, &TFLogin::cancel);
    connect(edKodu_, &QLineEdit::editingFinished, this, &TFLogin::codeLeft);
    connect(cbDil_, &QComboBox::currentIndexChanged, this,
            [this](int index) { login_.ChooseLanguage(cbDil_->itemData(index).toString()); });
}

TFLogin::~TFLogin() {
    // Closing hides the form and so takes the focus out of the code box: its editingFinished must
    // not reach a form that is half gone, nor look a language up on the way out.
    disconnect(edKodu_, nullptr, this, nullptr);
}

void TFLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const UserLogin::Preparation preparation = login_.Prepare();
    edKodu_->setText(preparation.code);
    edSifre_->clear();
    {
        // Blocked so that clearing and refilling the combo does not call ChooseLanguage for each
        // change.
        const QSignalBlocker blocker(cbDil_);
        cbDil_->clear();
        // The empty first item, with empty data, stands for no language; codeLeft falls back to
        // it.
        cbDil_->addItem(QString(), QString());
        for (const UserLogin::Language& language : preparation.languages)
            cbDil_->addItem(language.name, language.code);
    }
    lblDil_->setVisible(preparation.languageVisible);
    cbDil_->setVisible(preparation.languageVisible);
    edKodu_->setFocus();
}

// When the user's language is not in the combo, findData gives -1 and the empty first item is
// selected.
void TFLogin::codeLeft() {
    const QString language = login_.LanguageOfUser(edKodu_->text());
    const int index = cbDil_->findData(language);
    cbDil_->setCurrentIndex(index < 0 ? 0 : index);
}

void TFLogin::ok() {
    guard_.run([this] { submit(); });
}

void TFLogin::submit() {
    // Ok is told whether the code box had the focus. For MoveToPassword, the form only moves the
    // focus to the password and stays open.
    const bool inCode = edKodu_->hasFocus();
    UserLogin::OkResult result{};
    try {
        result = login_.Ok(edKodu_->text(), edSifre_->text(), cbDil_->currentData().toString(), inCode);
    } catch (const InputFailure& failure) {
        // A refused password is typed again from its first letter; the guard focuses the edit.
        if (failure.field() == UserLogin::PasswordEdit)
            edSifre_->selectAll();
        throw;
    }
    if (result == UserLogin::OkResult::MoveToPassword) {
        edSifre_->setFocus();
        return;
    }
    finish(QDialog::Accepted);
}

void TFLogin::cancel() {
    if (!login_.Cancel())
        return;
    // The flag is set only after UserLogin confirmed the cancel; a refused cancel leaves the form
    // open and the flag false.
    exitRequested_ = true;
    finish(QDialog::Rejected);
}

void TFLogin::finish(int result) {
    // closing_ is set first, so reject and closeEvent let through any Esc or close that arrives
    // from here on.
    closing_ = true;
    login_.Closed();
    done(result);
}

// Esc does not close the form: only a login or a confirmed "&Cancel" does.
void TFLogin::reject() {
    if (closing_)
        QDialog::reject();
}

void TFLogin::closeEvent(QCloseEvent* event) {
    if (!closing_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
