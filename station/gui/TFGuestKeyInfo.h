/*
 * Declares the lookup dialog: it is bound to a GuestKeyInfoModel and the option settings, and
 * exposes each of its controls for callers. Option boxes are numbered from 1.
 */
#pragma once

#include "HandlerGuard.h"
#include "KeySlotRecord.h"

#include <QDialog>
#include <array>
#include <functional>

class GuestKeyInfoModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct GuestKeyLookupPreparation;
struct KeyOptionSettings;

// The guest key lookup window ("FGuestKeyInfo"): what one slot of the transponder holds and the
// guests of the stay its room belongs to. It writes nothing.
class TFGuestKeyInfo : public QDialog {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const QString& text)>;

    // The model is kept by reference and must outlive the window.
    TFGuestKeyInfo(GuestKeyInfoModel& model, const KeyOptionSettings& options, QWidget* parent = nullptr);

    // Until this is called, the guard holds a default-constructed error box.
    void setErrorHandler(ErrorHandler handler) { guard_.setErrorBox(std::move(handler)); }

    // Shows the window filled from the slot; runs the find when the slot holds a room.
    void showPrepared(const GuestKeyLookupPreparation& preparation);
    // Uses whichever of the two radio buttons is checked.
    void find();

    QSpinBox* slotBox() const { return slotBox_; }
    QLineEdit* roomBox() const { return roomBox_; }
    QComboBox* shareBox() const { return shareBox_; }
    QRadioButton* inHouseChoice() const { return inHouseChoice_; }
    QRadioButton* reservationChoice() const { return reservationChoice_; }
    QLineEdit* keyNumberBox() const { return keyNumberBox_; }
    QLineEdit* productionNumberBox() const { return productionNumberBox_; }
    QPlainTextEdit* guestMemo() const { return guestMemo_; }
    QLineEdit* dayBox() const { return dayBox_; }
    QLineEdit* monthBox() const { return monthBox_; }
    QLineEdit* hourBox() const { return hourBox_; }
    QLineEdit* minuteBox() const { return minuteBox_; }
    // Numbered from 1: option 1 is optionBoxes_[0]; at() throws std::out_of_range for 0 or for
    // numbers above OptionCount.
    QCheckBox* optionBox(int option) const { return optionBoxes_.at(option - 1); }
    QPushButton* findButton() const { return findButton_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    // Installed on every child, so Enter in any box moves the focus instead of acting.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const KeyOptionSettings& options);
    void chooseGuestType(bool reservations);

    GuestKeyInfoModel& model_;
    // Runs the model calls so that a failure reaches the error box instead of leaving the slot.
    HandlerGuard guard_{this, HandlerGuard::ErrorBox()};

    // Set by buildControls; the widgets belong to the dialog through the grid that becomes its
    // layout.
    QSpinBox* slotBox_;
    QLineEdit* roomBox_;
    QComboBox* shareBox_;
    QRadioButton* inHouseChoice_;
    QRadioButton* reservationChoice_;
    QPushButton* findButton_;
    QLineEdit* keyNumberBox_;
    QLineEdit* productionNumberBox_;
    QPlainTextEdit* guestMemo_;
    QLineEdit* dayBox_;
    QLineEdit* monthBox_;
    QLineEdit* hourBox_;
    QLineEdit* minuteBox_;
    // Value-initialised to null pointers until buildControls fills it.
    std::array<QCheckBox*, KeySlotRecord::OptionCount> optionBoxes_{};
    QPushButton* closeButton_;
};
