#include "TFormML.h"

#include <QCloseEvent>

TFormML::TFormML(FormContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QString TFormML::TranslateText(const QString& text) const {
    // No translation tables are filled yet: every text stays as written.
    return text;
}

void TFormML::TranslateForm() {}

void TFormML::showEvent(QShowEvent* event) {
    m_closedSent = false;
    QDialog::showEvent(event);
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
