#include "TFormML.h"

#include "TextTranslator.h"

#include <QCloseEvent>
#include <QShowEvent>

TFormML::TFormML(FormContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QString TFormML::TranslateText(const QString& text) const {
    return m_context.sdm.Translator().Translate(text);
}

bool TFormML::UserIsTurkish() const {
    return m_context.sdm.Translator().UserIsTurkish();
}

// The translation tables of the forms are not filled yet, so a form keeps its texts as written.
void TFormML::TranslateForm() {}

void TFormML::showEvent(QShowEvent* event) {
    m_closedSent = false;
    QDialog::showEvent(event);
    if (!event->spontaneous())
        TranslateForm();
}

void TFormML::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (event->isAccepted() && !m_closedSent) {
        m_closedSent = true;
        emit formClosed(this);
    }
}

void TFormML::done(int result) {
    QDialog::done(result);
    if (!m_closedSent) {
        m_closedSent = true;
        emit formClosed(this);
    }
}
