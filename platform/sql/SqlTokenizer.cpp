/*
 * Cuts a statement into consecutive tokens by looking at the first one or two characters of each
 * and scanning to where that kind ends, so every character lands in exactly one token and the
 * texts join back to the statement. Literals, quoted names and comments are recognised before
 * words and symbols, which keeps their contents from being split. Copied and in-place tokenizing
 * share one loop and differ only in how each token's text is made.
 */
#include "SqlTokenizer.h"

namespace {

using Kind = SqlToken::Kind;

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// End of a quoted piece starting at `start` with `close` as its closing
// character; a doubled closing character stands for itself.
qsizetype quotedEnd(const QString& s, qsizetype start, QChar close) {
    qsizetype i = start + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            // A doubled quote stays inside: 'it''s' is one string token; a doubled ] is not
            // special, so [a]]b] ends after [a].
            if (i + 1 < s.size() && s[i + 1] == close && close != u']') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

qsizetype runEnd(const QString& s, qsizetype i, bool (*part)(QChar)) {
    while (i < s.size() && part(s[i]))
        ++i;
    return i;
}

bool isSpace(QChar c) {
    return c.isSpace();
}
bool isNumberPart(QChar c) {
    return c.isDigit() || c == u'.';
}

// End of a dollar-quoted text ($$...$$ or $tag$...$tag$) starting at
// `start`, or -1 when no such quote begins there.
qsizetype dollarQuotedEnd(const QString& s, qsizetype start) {
    qsizetype i = start + 1;
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_'))
        ++i;
    // Not a quote when no closing $ follows the tag or the tag starts with a digit, so $1 stays a
    // symbol followed by a number.
    if (i >= s.size() || s[i] != u'$' || (i > start + 1 && s[start + 1].isDigit()))
        return -1;
    const QString tag = s.mid(start, i - start + 1);
    const qsizetype close = s.indexOf(tag, i + 1);
    return close < 0 ? s.size() : close + tag.size();
}

const QStringList twoCharSymbols = {"<=", ">=", "<>", "!=", "||", "::"};

} // namespace

QList<SqlToken> SqlTokenizer::tokenize(const QString& statement) {
    return split(statement, Texts::Copied);
}

QList<SqlToken> SqlTokenizer::tokenizeInPlace(const QString& statement) {
    return split(statement, Texts::InPlace);
}

QList<SqlToken> SqlTokenizer::split(const QString& s, Texts texts) {
    QList<SqlToken> tokens;
    tokens.reserve(s.size() / 4 + 8); // about one token per four characters in typical statements
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        Kind kind;
        qsizetype end;
        if (c.isSpace()) {
            kind = Kind::Space;
            end = runEnd(s, i, isSpace);
        } else if (c == u'-' && next == u'-') {
            kind = Kind::Comment;
            // The line break is left out of the comment and becomes the next space token.
            end = s.indexOf(u'\n', i);
            end = end < 0 ? s.size() : end;
        } else if (c == u'/' && next == u'*') {
            kind = Kind::Comment;
            end = s.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? s.size() : end + 2;
        } else if (c == u'\'') {
            kind = Kind::String;
            end = quotedEnd(s, i, u'\'');
        } else if (c == u'$' && dollarQuotedEnd(s, i) > 0) {
            kind = Kind::String;
            end = dollarQuotedEnd(s, i);
        } else if (c == u'"') {
            kind = Kind::QuotedName;
            end = quotedEnd(s, i, u'"');
        } else if (c == u'[') {
            kind = Kind::BracketName;
            end = quotedEnd(s, i, u']');
        } else if (isWordStart(c)) {
            kind = Kind::Word;
            end = runEnd(s, i, isWordPart);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            kind = Kind::Number;
            end = runEnd(s, i, isNumberPart);
        } else {
            kind = Kind::Symbol;
            // Two characters are taken only for the listed pairs; any other character, such as a
            // minus before a digit, becomes a one-character symbol.
            end = twoCharSymbols.contains(QStringView(s).mid(i, 2)) ? i + 2 : i + 1;
        }
        tokens.append(SqlToken{kind, texts == Texts::InPlace ? QString::fromRawData(s.constData() + i, end - i)
                                                             : s.mid(i, end - i)});
        i = end;
    }
    return tokens;
}
