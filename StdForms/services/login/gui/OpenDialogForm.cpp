/*
 * Opens a dialog modally under optional rights rules. Creation is checked first, then the
 * requested page of the child named "PC" is shown, and only then is the page's refusal asked for.
 * A refusal is shown as a message in place of the dialog, and the call returns 0.
 */
#include "OpenDialogForm.h"

#include "MessageService.h"

#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// When there is no "PC" child, or it is neither a tab widget nor a stacked widget, the current
// page is left as it is.
void showPage(QDialog& form, int page) {
    QWidget* pages = form.findChild<QWidget*>(QStringLiteral("PC"));
    if (auto* tabs = qobject_cast<QTabWidget*>(pages))
        tabs->setCurrentIndex(page);
    else if (auto* stack = qobject_cast<QStackedWidget*>(pages))
        stack->setCurrentIndex(page);
}

} // namespace

QString DialogRefusalText(const QString& group, const QString& caption, const QString& specialText) {
    if (!specialText.isEmpty())
        return specialText;
    return group + QStringLiteral(" Kodlu Grup veya Kullanicinin ") + caption +
           QStringLiteral(" Formunu Acma Yetkisi Yok");
}

int OpenDialogForm(std::unique_ptr<QDialog> form, int page, MessageService& messages, FormOpenRules* rules) {
    if (rules)
        rules->checkMayCreate(*form);
    showPage(*form, page);
    if (rules) {
        const QString refusal = rules->dialogRefusal(*form, page);
        if (!refusal.isEmpty()) {
            messages.ShowMessageDialog(refusal);
            return 0;
        }
    }
    return form->exec();
}
