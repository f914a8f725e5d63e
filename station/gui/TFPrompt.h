#pragma once

#include <QWidget>

class QPushButton;

// The window that asks for a transponder while the station waits for one; hiding it
// ("&Vazgeç" or closing it) is how the user cancels the wait.
class TFPrompt : public QWidget {
    Q_OBJECT
public:
    explicit TFPrompt(QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return btnVazgec_; }

private:
    QPushButton* btnVazgec_;
};
