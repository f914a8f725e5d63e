/*
 * Builds the password prompt: a label, a hidden edit and two buttons wired to accept and reject,
 * which record the outcome before the dialog closes. Callers read confirmed() and entry() after
 * exec returns.
 */
#include "TFSifreGir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFSifreGir::TFSifreGir(QWidget* parent) : QDialog(parent) {
    setObjectName("FSifreGir");
    setWindowTitle(QStringLiteral("Şifre Giriş"));
    label_ = new QLabel(QStringLiteral("Sistem Şifrenizi Giriniz."), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("edSifre");
    edit_->setEchoMode(QLineEdit::Password);
    btnTamam_ = new QPushButton(QStringLiteral("&Tamam"), this);
    btnTamam_->setObjectName("btnTamam");
    btnTamam_->setDefault(true);
    btnVazgec_ = new QPushButton(QStringLiteral("&Vazgeç"), this);
    btnVazgec_->setObjectName("btnVazgec");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTamam_);
    buttons->addWidget(btnVazgec_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);

    connect(btnTamam_, &QPushButton::clicked, this, &TFSifreGir::accept);
    connect(btnVazgec_, &QPushButton::clicked, this, &TFSifreGir::reject);
    edit_->setFocus();
}

void TFSifreGir::accept() {
    // Only an accept copies the text out; Enter also arrives here through the default button.
    entry_ = edit_->text();
    confirmed_ = true;
    QDialog::accept();
}

void TFSifreGir::reject() {
    // Esc and closing the window also arrive here through QDialog, so any way out other than
    // "&Tamam" leaves entry() empty and confirmed() false.
    entry_.clear();
    confirmed_ = false;
    QDialog::reject();
}

void TFSifreGir::setPrompt(const QString& text) {
    label_->setText(text);
}
