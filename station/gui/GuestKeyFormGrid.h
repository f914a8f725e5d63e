#pragma once

#include "KeyOptionSettings.h"

#include <QString>
#include <array>
#include <initializer_list>

class QCheckBox;
class QDialog;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The layout both guest key windows share: captioned rows in a two-column grid, the room
// line (room, share code, in-house / reservation choice, "&Bul"), the option boxes and the
// buttons at the bottom right. Rows are added from top to bottom; the grid becomes the
// dialog's layout.
class GuestKeyFormGrid {
public:
    explicit GuestKeyFormGrid(QDialog* dialog);

    // The caption in the first column and the field on the left of the second.
    void addRow(const QString& caption, QWidget* field);
    void addRow(const QString& caption, QLayout* field);
    // A field over the whole second column, its caption at the top.
    void addTallRow(const QString& caption, QWidget* field);
    // A caption over the whole width, then the line under it.
    void addWideRow(const QString& caption, QLayout* line);

    struct RoomChoice {
        QRadioButton* inHouse;
        QRadioButton* reservations;
        QPushButton* find;
    };
    // "Oda": the two boxes, "K&onaklayanlar" (checked) and the reservation choice with its caption.
    RoomChoice addRoomLine(QWidget* roomBox, QWidget* shareBox, const QString& reservationsCaption);

    // The five option boxes with their captions and visibility, in one group.
    std::array<QCheckBox*, KeySlotRecord::OptionCount> addOptionBoxes(const KeyOptionSettings& options);

    // The buttons at the bottom right; none of them reacts to Enter (Enter moves on).
    void addButtons(std::initializer_list<QPushButton*> buttons);

    // A number box of the given width, aligned to the right.
    static QLineEdit* numberBox(int width);

private:
    QDialog* dialog_;
    QGridLayout* grid_;
    int row_ = 0;
};
