#pragma once
// The progress of an export over its window: shown once the export has run half a second,
// with a button that stops it. The window stays painted meanwhile.
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

class ExportProgressDialog {
public:
    ExportProgressDialog(QWidget& window, qint64 rows, const QString& text, const QString& cancelText);
    ~ExportProgressDialog();
    ExportProgressDialog(const ExportProgressDialog&) = delete;
    ExportProgressDialog& operator=(const ExportProgressDialog&) = delete;

    // The rows written so far; false once the user stopped the export.
    bool StillWanted(qint64 rows);
    QProgressDialog* Dialog() const { return dialog_; }

private:
    QPointer<QProgressDialog> dialog_;
};
