#pragma once

#include "MessageService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Message operations for tests: questions are answered from a queue of scripted answers and
// every message is recorded (kind and the text the user would see). A question without a
// scripted answer, or with an answer of the wrong kind, throws std::logic_error.
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        MessageKind kind;
        QString text;  // the message, or the prompt of an input box
        QString title; // input boxes only
    };

    using MessageService::MessageService;

    void answerYes() { answers_.enqueue({Scripting::Yes, {}}); }
    void answerNo() { answers_.enqueue({Scripting::No, {}}); }
    void answerCancel() { answers_.enqueue({Scripting::Cancel, {}}); }
    void answerText(const QString& text) { answers_.enqueue({Scripting::Text, text}); }
    qsizetype unusedAnswers() const { return answers_.size(); }

    // Runs while a question is open, the way a polling tick runs behind a question that does not
    // pause the timer.
    std::function<void()> duringQuestion;

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts(MessageKind kind) const;
    void clearShown() { shown_.clear(); }

protected:
    void present(MessageKind kind, const QString& text) override;
    bool ask(MessageKind kind, const QString& text) override;
    // Answered by answerYes, answerNo or answerCancel.
    Answer askOrCancel(MessageKind kind, const QString& text) override;
    bool askText(MessageKind kind, const QString& title, const QString& prompt, QString& value) override;

private:
    enum class Scripting { Yes, No, Cancel, Text };
    struct Scripted {
        Scripting answer;
        QString text;
    };
    Scripted nextAnswer(const QString& question);

    QQueue<Scripted> answers_;
    QList<Shown> shown_;
};
