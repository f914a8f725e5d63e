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
    if (scripted.answer == Answer::Text)
        throw std::logic_error("a text answer to a yes/no question: " + text.toStdString());
    return scripted.answer == Answer::Yes;
}

bool ScriptedMessageService::askText(MessageKind kind, const QString& title, const QString& prompt,
                                     QString& value) {
    shown_.append({kind, displayText(kind, prompt), title});
    const Scripted scripted = nextAnswer(prompt);
    if (scripted.answer == Answer::Text)
        value = scripted.text;
    return scripted.answer == Answer::Text || scripted.answer == Answer::Yes;
}
