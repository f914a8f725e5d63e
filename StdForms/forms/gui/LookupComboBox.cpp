/*
 * A read-only combo box whose items show lookup results. keys_ holds each item's key at the same
 * index, so Key() maps the current index back to its key. SetChoices and ShowKey block signals, so
 * filling or showing the box never fires activated and never writes back.
 */
#include "LookupComboBox.h"

#include "TDDField.h"

#include <QKeyEvent>

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void LookupComboBox::SetChoices(const QList<LookupChoice>& choices, FieldKind resultKind) {
    const QSignalBlocker blocker(this);
    clear();
    keys_.clear();
    for (const LookupChoice& choice : choices) {
        addItem(TDDField::DisplayText(resultKind, choice.result));
        keys_ << choice.key;
    }
    setCurrentIndex(-1);
}

void LookupComboBox::ShowKey(const QVariantList& key) {
    const QSignalBlocker blocker(this);
    int found = -1;
    // Two keys match when their lengths agree and every part compares equal as text. A null part
    // never matches, so a key with a null field shows nothing.
    for (int i = 0; i < keys_.size() && found < 0; ++i) {
        bool same = keys_[i].size() == key.size();
        for (int k = 0; same && k < key.size(); ++k)
            same = !key[k].isNull() && keys_[i][k].toString() == key[k].toString();
        if (same)
            found = i;
    }
    setCurrentIndex(found);
}

QVariantList LookupComboBox::Key() const {
    // keys_.value gives an empty key for an index beyond keys_.
    return currentIndex() < 0 ? QVariantList() : keys_.value(currentIndex());
}

void LookupComboBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        // Only a box with a value has a key to clear; an empty one leaves its row alone.
        if (currentIndex() >= 0) {
            setCurrentIndex(-1);
            emit cleared();
        }
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && modifiers == Qt::NoModifier) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}
