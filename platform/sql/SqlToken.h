#pragma once

#include <QString>

// One piece of a statement text as the rewriter sees it.
struct SqlToken {
    enum class Kind {
        Space,       // blanks and line breaks
        Comment,     // -- to the end of the line, or /* ... */
        String,      // '...' with '' inside, or $$...$$ / $tag$...$tag$
        QuotedName,  // "..."
        BracketName, // [...]
        Word,        // names and key words
        Number,
        Symbol // operators and punctuation, one or two characters
    };

    Kind kind = Kind::Space;
    QString text;

    bool isSignificant() const { return kind != Kind::Space && kind != Kind::Comment && !text.isEmpty(); }
    bool isWord(QStringView upperWord) const {
        return kind == Kind::Word && text.compare(upperWord, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
    bool isName() const {
        return kind == Kind::Word || kind == Kind::BracketName || kind == Kind::QuotedName;
    }
    // The name without its brackets or quotes.
    QString bareName() const { return bareNameView().toString(); }
    QStringView bareNameView() const {
        if (kind == Kind::BracketName || kind == Kind::QuotedName)
            return QStringView(text).mid(1, text.size() - 2);
        return text;
    }
};
