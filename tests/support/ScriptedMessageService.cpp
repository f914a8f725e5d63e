/*
 * Records every message as it would be displayed and answers questions from the scripted queue,
 * first in, first out. A question is recorded before it is answered; ask and askOrCancel also run
 * duringQuestion before taking an answer, so the hook sees the question already recorded, while
 * askText takes its answer without running the hook.
 */
#include "ScriptedMessageService.h"

#include <stdexcept>

QStringList ScriptedMessageService::texts(MessageKind kind) const {
    QStringList result;
    for (const Shown& message : shown_)
        if (message.kind == kind)
            result.append(message.text);
    return result;
}

ScriptedMessageService::Scripted ScriptedMessageService::nextAnswer(const QString& question) {
    // An unscripted question throws with its text instead of getting a default answer, so the test
    // fails at that question.
    if (answers_.isEmpty())
        throw std::logic_error("no scripted answer for: " + question.toStdString());
    return answers_.dequeue();
}

void ScriptedMessageService::present(MessageKind kind, const QString& text) {
    shown_.append({kind, displayText(kind, text), {}});
}

bool ScriptedMessageService::ask(MessageKind kind, const QString& text) {
    shown_.append({kind, displayText(kind, text), {}});
    if (duringQuestion)
        duringQuestion();
    const Scripted scripted = nextAnswer(text);
    // Cancel is accepted here and counts as no; only a text answer is refused.
    if (scripted.answer == Scripting::Text)
        throw std::logic_error("a text answer to a yes/no question: " + text.toStdString());
    return scripted.answer == Scripting::Yes;
}

MessageService::Answer ScriptedMessageService::askOrCancel(MessageKind kind, const QString& text) {
    shown_.append({kind, displayText(kind, text), {}});
    if (duringQuestion)
        duringQuestion();
    const Scripted scripted = nextAnswer(text);
    switch (scripted.answer) {
    case Scripting::Yes:
        return Answer::Yes;
    case Scripting::No:
        return Answer::No;
    case Scripting::Cancel:
        return Answer::Cancel;
    default:
        throw std::logic_error("a text answer to a question that can be called off: " + text.toStdString());
    }
}

bool ScriptedMessageService::askText(MessageKind kind, const QString& title, const QString& prompt,
                                     QString& value) {
    shown_.append({kind, displayText(kind, prompt), title});
    const Scripted scripted = nextAnswer(prompt);
    // Yes confirms with value left as it was; No and Cancel return false and also leave value
    // untouched.
    if (scripted.answer == Scripting::Text)
        value = scripted.text;
    return scripted.answer == Scripting::Text || scripted.answer == Scripting::Yes;
}
