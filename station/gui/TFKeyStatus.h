#pragma once

#include "KeyStatusModel.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class SqlConnection;

// "Anahtar Durumu": the keys written for a room, newest first, with their states. Read-only; it
// says that the states are worked out from the station's records and not read from the lock.
class TFKeyStatus : public QWidget {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const QString& text)>;

    explicit TFKeyStatus(SqlConnection& db, QWidget* parent = nullptr);

    void setErrorHandler(ErrorHandler handler) { showError_ = std::move(handler); }

    // Shows the window listing the room's keys (an empty room lists nothing until one is typed).
    void showRoom(const QString& room);
    // Lists the keys of the room in the room box.
    void list();

    QLineEdit* roomBox() const { return roomBox_; }
    QPushButton* listButton() const { return listButton_; }
    QTableView* grid() const { return grid_; }
    const KeyStatusModel& model() const { return model_; }

private:
    SqlConnection& db_;
    ErrorHandler showError_;
    KeyStatusModel model_;
    QLineEdit* roomBox_;
    QPushButton* listButton_;
    QTableView* grid_;
};
