#pragma once

#include <QObject>
#include <QString>

class LookupComboBox;
class MessageService;
class TDDSet;

// Keeps a lookup combo box of the record page in step with a lookup field of the list
// dataset: it lists the lookup's results when the list opens, shows the current row's result,
// and a result chosen (or Del) sets the row's key fields, putting the row into edit state first.
class LookupComboBinding : public QObject {
    Q_OBJECT
public:
    LookupComboBinding(TDDSet& dataSet, const QString& fieldName, LookupComboBox& combo,
                       MessageService& messages);

    void Refresh();

private:
    int Field() const;
    void FillChoices();
    void Write(const QVariantList& key);

    TDDSet& dataSet_;
    QString fieldName_;
    LookupComboBox& combo_;
    MessageService& messages_;
};
