#pragma once
// The combo box of a lookup field: it lists the results of the lookup table and stands for
// the key of the result chosen. Del empties it when it shows a result (the key is to be
// cleared); Up and Down drop a closed list down instead of stepping through it.
#include "DataSetTypes.h"
#include "LookupValues.h"

#include <QComboBox>

class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget* parent = nullptr);

    void SetChoices(const QList<LookupChoice>& choices, FieldKind resultKind);
    // Shows the result of the key; none when no choice has it.
    void ShowKey(const QVariantList& key);
    // The key of the result shown; empty when none is.
    QVariantList Key() const;

signals:
    // Del: the key is to be emptied.
    void cleared();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QVariantList> keys_;
};
