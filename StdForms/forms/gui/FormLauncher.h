#pragma once

#include "StdForm.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class FormRegistry;
class FormTabBar;
class QMainWindow;
class TFormML;
struct FormContext;

// Opens the program's forms: list forms once each (brought to the front when opened again)
// with a button on the bar "PCForms" at the bottom of the main window, or as a fresh modal
// window; forms to pick a record from; and the generic list of any table. The form rights
// of the logged-in user's group are applied before a form shows.
class FormLauncher : public QObject {
    Q_OBJECT
public:
    static constexpr int RecordChosen = StdForm::RecordChosen;

    FormLauncher(FormContext& context, const FormRegistry& registry, QObject* parent = nullptr);
    ~FormLauncher() override;

    // The window that carries the bar of open forms.
    void SetMainWindow(QMainWindow* window) { mainWindow_ = window; }

    // mode: 0 list, 1 the record the filter finds (a new one when none), -1 a new record.
    // The form's modal result; 0 when it stays open without a modal loop or was refused.
    int OpenListForm(const QString& className, int mode, bool modal, const QString& filter = {});
    // RecordChosen when the user picked a record (its key is in TFSDM::SelectedRecordKey).
    int OpenSelectionForm(const QString& className, const QString& filter = {});
    // Lists a table (or a SELECT) in a standard form with the functions of its definition file.
    int OpenGenericList(const QString& text, const QString& filter = {});

    // Makes a form at start-up and keeps it, hidden, until it is opened.
    void CreateForm(const QString& className);

    FormTabBar* EnsureFormTabs();
    void RemoveFormTab(const QString& formName);
    // The open non-modal form of that name; nullptr when there is none.
    TFormML* OpenForm(const QString& formName) const;
    FormTabBar* TabBar() const;

private:
    bool TabbedForms() const;
    void BringToFront(TFormML& form);
    void FreeOpenForm(const QString& formName);
    bool MayOpenListForm(TFormML& form, int mode);
    void Refuse(TFormML& form);
    void PrepareDataSet(StdForm& form, int mode, const QString& filter);
    void KeepOpen(std::unique_ptr<TFormML> form);
    int RunModal(TFormML& form, StdForm* standard, const QString& savedFilter);

    FormContext& context_;
    const FormRegistry& registry_;
    QMainWindow* mainWindow_ = nullptr;
    QPointer<FormTabBar> tabBar_;
    QHash<QString, TFormML*> openForms_; // removed when the form is destroyed
};
