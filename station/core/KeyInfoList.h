#pragma once

#include <QItemSelectionModel>
#include <QStringListModel>

// The lines of the key information window, one per slot of the transponder on the encoder
// (slot 1 first), and which line is selected. The window shows this model as it is.
class KeyInfoList {
public:
    static constexpr int SlotCount = 4;

    KeyInfoList();

    QStringListModel* model() { return &model_; }
    QItemSelectionModel* selection() { return &selection_; }

    void clear();
    // Appends the next slot's line; the first line becomes the selected one.
    void appendLine(const QString& text);
    int count() const { return model_.rowCount(); }
    QString line(int slot) const;
    void setLine(int slot, const QString& text);
    QStringList lines() const { return model_.stringList(); }

    // The selected slot (1 to 4), 0 when no line is selected.
    int selectedSlot() const;
    void selectSlot(int slot);

private:
    QStringListModel model_;
    QItemSelectionModel selection_;
};
