#pragma once

#include <QObject>
#include <QString>

class MessageService;
class QCheckBox;
class QLineEdit;
class TDDSet;

// Keeps an editor of the record page in step with one field of the list dataset: it shows the
// current row's value (dates and numbers in their Turkish forms) and writes what the user
// typed back into the row, putting the row into edit state first. A text that does not read
// as the field's kind is refused with a message and stays in the box to be corrected.
class FieldEditorBinding : public QObject {
    Q_OBJECT
public:
    FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QLineEdit& edit, MessageService& messages);
    FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QCheckBox& box, MessageService& messages);

    // Shows the current row's value.
    void Refresh();
    // Writes the editor's text into the row; false when it does not read.
    bool Store();
    // Writes the text typed since the box last showed or wrote its field, if any; false
    // when it does not read.
    bool StorePending();

private:
    void Connect();
    int Field() const;
    void Write(const QVariant& value);

    TDDSet& dataSet_;
    QString fieldName_;
    QLineEdit* edit_ = nullptr;
    QCheckBox* box_ = nullptr;
    MessageService& messages_;
    bool refreshing_ = false;
};
