#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt that guards single operations: one hidden edit, "&Tamam"
// keeps the entry and marks the prompt confirmed, cancel clears both.
class TFSifreGir : public QDialog {
    Q_OBJECT
public:
    explicit TFSifreGir(QWidget* parent = nullptr);

    bool confirmed() const { return confirmed_; }
    QString entry() const { return entry_; }
    // The text above the edit ("Sistem Şifrenizi Giriniz." unless set).
    void setPrompt(const QString& text);

    QLineEdit* passwordEdit() const { return edit_; }
    QPushButton* okButton() const { return btnTamam_; }
    QPushButton* cancelButton() const { return btnVazgec_; }

    void accept() override;
    void reject() override;

private:
    bool confirmed_ = false;
    QString entry_;
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* btnTamam_;
    QPushButton* btnVazgec_;
};
