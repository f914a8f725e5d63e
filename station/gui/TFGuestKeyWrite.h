#pragma once

#include "GuestKeyWriter.h"
#include "HandlerGuard.h"
#include "KeySlotRecord.h"

#include <QDialog>
#include <array>
#include <functional>

class GuestKeyWriteModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct GuestKeyWritePreparation;
struct KeyOptionSettings;

// The guest key writing window ("FGuestKeyWrite"). It shows the fields of a GuestKeyWriteModel, hands
// it the clerk's typing and actions, and on "&Kaydet" gives the fields to the GuestKeyWriter.
class TFGuestKeyWrite : public QDialog {
    Q_OBJECT
public:
    // Called after "&Kaydet" changed a slot, with the slot and what it now holds (a key written, or an
    // empty slot when its key could not be written after the erase).
    using WrittenHandler = std::function<void(int slot, const KeySlotRecord& record)>;
    // Shows a failure that ends an action (the program's error box).
    using ErrorHandler = std::function<void(const QString& text)>;

    TFGuestKeyWrite(GuestKeyWriteModel& model, GuestKeyWriter& writer, const KeyOptionSettings& options,
                    QWidget* parent = nullptr);

    void setWrittenHandler(WrittenHandler handler) { written_ = std::move(handler); }
    void setErrorHandler(ErrorHandler handler) { guard_.setErrorBox(std::move(handler)); }

    // Shows the window prepared by the key information window; when the preparation fails, its error
    // is shown and the window stays hidden.
    void showPrepared(const GuestKeyWritePreparation& preparation);

    // --- controls, for the tests of the wiring ---------------------------------------
    QSpinBox* slotBox() const { return slotBox_; }
    QComboBox* roomBox() const { return roomBox_; }
    QComboBox* shareBox() const { return shareBox_; }
    QRadioButton* inHouseChoice() const { return inHouseChoice_; }
    QRadioButton* reservationChoice() const { return reservationChoice_; }
    QLineEdit* keyNumberBox() const { return keyNumberBox_; }
    QLineEdit* productionNumberBox() const { return productionNumberBox_; }
    QComboBox* guestBox() const { return guestBox_; }
    QLineEdit* dayBox() const { return dayBox_; }
    QLineEdit* monthBox() const { return monthBox_; }
    QLineEdit* yearBox() const { return yearBox_; }
    QLineEdit* hourBox() const { return hourBox_; }
    QLineEdit* minuteBox() const { return minuteBox_; }
    QCheckBox* optionBox(int option) const { return optionBoxes_.at(option - 1); }
    QPushButton* findButton() const { return findButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // The actions behind the controls.
    void leaveRoomBox();
    void find();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildControls(const KeyOptionSettings& options);
    void connectControls();
    void watchChildren();
    // Copies the boxes into the model's form, and back after the model changed.
    void storeFields();
    void showFields();
    void focusFirstBox();

    GuestKeyWriteModel& model_;
    GuestKeyWriter& writer_;
    WrittenHandler written_;
    HandlerGuard guard_{this, HandlerGuard::ErrorBox()};
    bool showing_ = false;

    QSpinBox* slotBox_;
    QComboBox* roomBox_;
    QComboBox* shareBox_;
    QRadioButton* inHouseChoice_;
    QRadioButton* reservationChoice_;
    QPushButton* findButton_;
    QLineEdit* keyNumberBox_;
    QLineEdit* productionNumberBox_;
    QComboBox* guestBox_;
    QLineEdit* dayBox_;
    QLineEdit* monthBox_;
    QLineEdit* yearBox_;
    QLineEdit* hourBox_;
    QLineEdit* minuteBox_;
    std::array<QCheckBox*, KeySlotRecord::OptionCount> optionBoxes_{};
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
};
