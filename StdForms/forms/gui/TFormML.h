#pragma once
// The base of the framework's windows: it carries the form context, translates its
// texts when shown and tells the form launcher when it closes.
#include "FormContext.h"

#include <QDialog>

class TFormML : public QDialog {
    Q_OBJECT
public:
    explicit TFormML(FormContext& context, QWidget* parent = nullptr);

    FormContext& Context() const { return context_; }
    // The form's name, which names its design and language files.
    QString Name() const { return objectName(); }

    // The text in the user's language (the data module's translator).
    QString TranslateText(const QString& text) const;
    bool UserIsTurkish() const;
    // Puts the form's own texts into the user's language; run once each time the form is
    // shown, before the form's own showing.
    virtual void TranslateForm();

    void done(int result) override;

signals:
    void formClosed(TFormML* form);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FormContext& context_;
    bool closedSent_ = false;
};
