#pragma once

#include <QTabBar>

// The bar of open forms at the bottom of the main window ("PCForms"): one button per form
// opened without a modal loop, named like the form and captioned with its caption. Choosing
// one asks for that form to come to the front.
class FormTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FormTabBar(QWidget* parent = nullptr);

    // Adds the form's tab, or finds it, and makes it the current one.
    void ShowForm(const QString& formName, const QString& caption);
    void RemoveForm(const QString& formName);
    int IndexOf(const QString& formName) const;
    QString FormNameAt(int index) const;

signals:
    void formChosen(const QString& formName);
};
