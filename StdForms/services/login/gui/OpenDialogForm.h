#pragma once

#include <QString>
#include <memory>

class MessageService;
class QDialog;
class QWidget;

// The rights rules that apply when a form is opened; the login part of the framework
// supplies them (without rules every form opens).
class FormOpenRules {
public:
    virtual ~FormOpenRules() = default;
    // Throws (with the message) when the current user may not open this form at all.
    virtual void checkMayCreate(const QWidget& form) = 0;
    // Empty when the form may be opened on that page; otherwise the message that refuses it.
    virtual QString dialogRefusal(const QWidget& form, int page) = 0;
};

// The refusal text of a dialog for a group without the right to open it: the special text
// of the settings when one is set, otherwise the standard sentence.
QString DialogRefusalText(const QString& group, const QString& caption, const QString& specialText);

// Opens a freshly created form modally after the rights rules, on the given page of its page
// control "PC" when it has one. Returns the form's modal result, 0 when it was refused. The
// form is freed afterwards in every case.
int OpenDialogForm(std::unique_ptr<QDialog> form, int page, MessageService& messages,
                   FormOpenRules* rules = nullptr);
