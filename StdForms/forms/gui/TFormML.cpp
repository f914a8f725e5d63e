/*
 * A dialog base that translates texts through the context's translator and emits formClosed once
 * for each showing, whether it ends by a close event or by done.
 */
#include "TFormML.h"

#include "TextTranslator.h"

#include <QCloseEvent>
#include <QShowEvent>

TFormML::TFormML(FormContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QString TFormML::TranslateText(const QString& text) const {
    return context_.sdm.Translator().Translate(text);
}

bool TFormML::UserIsTurkish() const {
    return context_.sdm.Translator().UserIsTurkish();
}

// The translation tables of the forms are not filled yet, so a form keeps its texts as written.
void TFormML::TranslateForm() {}

void TFormML::showEvent(QShowEvent* event) {
    // Cleared on every show, so a dialog shown again reports its next close.
    closedSent_ = false;
    QDialog::showEvent(event);
    if (!event->spontaneous())
        TranslateForm();
}

void TFormML::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // A refused close sends nothing, and the flag stops a close and a done from sending it twice.
    if (event->isAccepted() && !closedSent_) {
        closedSent_ = true;
        emit formClosed(this);
    }
}

void TFormML::done(int result) {
    QDialog::done(result);
    if (!closedSent_) {
        closedSent_ = true;
        emit formClosed(this);
    }
}
