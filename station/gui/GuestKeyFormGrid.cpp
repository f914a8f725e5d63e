/*
 * Lays out a guest-key dialog on a single two-column grid, adding rows from top to bottom. Each
 * add call takes the next free row, and wide rows and the button row span both columns, so the
 * call order is the order on screen. The grid is created on the dialog, which thereby owns it and
 * the widgets and layouts added to it. addRoomLine and addOptionBoxes build their own controls and
 * return the ones the dialog needs to read.
 */
#include "GuestKeyFormGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

GuestKeyFormGrid::GuestKeyFormGrid(QDialog* dialog) : dialog_(dialog), grid_(new QGridLayout(dialog)) {}

void GuestKeyFormGrid::addRow(const QString& caption, QWidget* field) {
    grid_->addWidget(new QLabel(caption), row_, 0);
    // row_ is advanced only after the field, so the label and its field share one row.
    grid_->addWidget(field, row_++, 1, Qt::AlignLeft);
}

void GuestKeyFormGrid::addRow(const QString& caption, QLayout* field) {
    grid_->addWidget(new QLabel(caption), row_, 0);
    grid_->addLayout(field, row_++, 1);
}

void GuestKeyFormGrid::addTallRow(const QString& caption, QWidget* field) {
    // The label is aligned to the top so it stays beside the first line of a field taller than one
    // line.
    grid_->addWidget(new QLabel(caption), row_, 0, Qt::AlignTop);
    grid_->addWidget(field, row_++, 1);
}

void GuestKeyFormGrid::addWideRow(const QString& caption, QLayout* line) {
    // Takes two rows: the caption across both columns, then the line below it.
    grid_->addWidget(new QLabel(caption), row_++, 0, 1, 2);
    grid_->addLayout(line, row_++, 0, 1, 2);
}

GuestKeyFormGrid::RoomChoice GuestKeyFormGrid::addRoomLine(QWidget* roomBox, QWidget* shareBox,
                                                           const QString& reservationsCaption) {
    RoomChoice choice{new QRadioButton(QStringLiteral("K&onaklayanlar")), new QRadioButton(reservationsCaption),
                      new QPushButton(QStringLiteral("&Bul"))};
    // The group, which the dialog owns, makes the two radio buttons exclusive; in-house is the
    // starting choice.
    choice.inHouse->setChecked(true);
    auto* group = new QButtonGroup(dialog_);
    group->addButton(choice.inHouse);
    group->addButton(choice.reservations);
    // Not auto-default, so Bul does not become the dialog's default button when it takes the
    // focus.
    choice.find->setAutoDefault(false);
    auto* line = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{roomBox, shareBox, choice.inHouse, choice.reservations,
                                                           choice.find})
        line->addWidget(widget);
    line->addStretch();
    addRow(QStringLiteral("Oda"), line);
    return choice;
}

std::array<QCheckBox*, KeySlotRecord::OptionCount>
GuestKeyFormGrid::addOptionBoxes(const KeyOptionSettings& options) {
    std::array<QCheckBox*, KeySlotRecord::OptionCount> boxes{};
    auto* group = new QGroupBox;
    auto* line = new QHBoxLayout(group);
    for (int i = 0; i < KeySlotRecord::OptionCount; ++i) {
        boxes[i] = new QCheckBox(options.captions[i]);
        // Each option's caption and visibility come from the settings; a hidden box still exists
        // and is returned.
        boxes[i]->setVisible(options.visible[i]);
        line->addWidget(boxes[i]);
    }
    line->addStretch();
    grid_->addWidget(group, row_++, 0, 1, 2);
    return boxes;
}

void GuestKeyFormGrid::addButtons(std::initializer_list<QPushButton*> buttons) {
    auto* line = new QHBoxLayout;
    line->addStretch();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        line->addWidget(button);
    }
    grid_->addLayout(line, row_++, 0, 1, 2);
}

QLineEdit* GuestKeyFormGrid::numberBox(int width) {
    auto* box = new QLineEdit;
    // A fixed width in pixels, with the text right-aligned as numbers are.
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}
