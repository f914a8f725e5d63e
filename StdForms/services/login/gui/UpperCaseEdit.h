#pragma once

#include <QLineEdit>

// An edit that turns what is typed into upper case, with the Turkish letters
// (i becomes İ, ı becomes I).
class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget* parent = nullptr);
};
