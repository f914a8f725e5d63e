/*
 * Runs a window's handler inside a DialogOwner scope and turns its exceptions into a false result,
 * choosing the focus and error-box steps by the exception's type. The scope puts the previous
 * owner back when run returns, whether the handler finished or threw.
 */
#include "HandlerGuard.h"

#include "AbortOperation.h"
#include "DialogOwner.h"
#include "ErrorText.h"
#include "InputFailure.h"
#include "MessageService.h"

#include <QWidget>

HandlerGuard::HandlerGuard(QWidget* window, ErrorBox showError)
    : window_(window), showError_(std::move(showError)) {}

// The lambda holds a reference to messages, so the service must outlive this guard.
HandlerGuard::HandlerGuard(QWidget* window, MessageService& messages)
    : HandlerGuard(window, [&messages](const QString& text) { messages.ShowError(text); }) {}

bool HandlerGuard::run(const std::function<void()>& handler) const {
    // What the handler asks or shows, its failure too, opens above its window.
    const DialogOwner::Scope owner(window_);
    try {
        handler();
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const InputFailure& failure) {
        focusEdit(failure.field());
        if (showError_)
            showError_(failure.text());
    } catch (const std::exception& error) {
        if (showError_)
            showError_(ErrorText(error));
    }
    return false;
}

void HandlerGuard::focusEdit(const QString& objectName) const {
    if (!window_ || objectName.isEmpty())
        return;
    if (auto* edit = window_->findChild<QWidget*>(objectName))
        edit->setFocus();
}
