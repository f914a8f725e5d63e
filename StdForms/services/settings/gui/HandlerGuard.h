#pragma once

#include <QString>
#include <functional>

class MessageService;
class QWidget;

// The boundary between a window's event handlers and Qt's event loop: a handler that can fail runs
// through the window's guard, so no exception leaves into the loop and every failure is shown the
// same way. An input failure first puts the focus on its edit (the window's child of that object
// name); an aborted operation ends the handler without a message; any other failure shows its text.
// Every message the handler raises, its failure's too, opens as a child of the window (DialogOwner).
class HandlerGuard {
public:
    using ErrorBox = std::function<void(const QString& text)>;

    HandlerGuard(QWidget* window, ErrorBox showError);
    // Failures go to the standard error box of the message operations.
    HandlerGuard(QWidget* window, MessageService& messages);

    // For windows whose owner chooses the error box after making them.
    void setErrorBox(ErrorBox showError) { showError_ = std::move(showError); }

    // Runs the handler; false when it failed.
    bool run(const std::function<void()>& handler) const;

private:
    void focusEdit(const QString& objectName) const;

    QWidget* window_;
    ErrorBox showError_;
};
