/*
 * Turns the framework's T-SQL statement texts into the current dialect's form by editing a token
 * list. rewrite first screens the raw text with mayChange. It then tokenizes and runs fixed passes
 * in order: drop N before strings, drop dbo owners, map type names, turn TOP into LIMIT, replace
 * functions and LIKE, turn + into || for texts, and quote bracket names. Finally it joins the
 * token texts back together. Passes remove tokens by blanking them into empty Space tokens, so
 * held indexes stay valid except where rewriteTop inserts. The anonymous helpers find significant
 * neighbours, matching parentheses and operand extents.
 */
#include "SqlRewriter.h"

#include "SqlDialect.h"
#include "SqlTokenizer.h"

namespace {

using Tokens = QList<SqlToken>;
using Kind = SqlToken::Kind;

// Index of the next significant token after i, or -1; starting from -1 gives the first one.
qsizetype nextSig(const Tokens& t, qsizetype i) {
    for (++i; i < t.size(); ++i)
        if (t[i].isSignificant())
            return i;
    return -1;
}

qsizetype prevSig(const Tokens& t, qsizetype i) {
    for (--i; i >= 0; --i)
        if (t[i].isSignificant())
            return i;
    return -1;
}

bool isSymbolAt(const Tokens& t, qsizetype i, QStringView symbol) {
    return i >= 0 && t[i].isSymbol(symbol);
}
bool isWordAt(const Tokens& t, qsizetype i, QStringView word) {
    return i >= 0 && t[i].isWord(word);
}

// Depth is counted from open itself. With no match it gives the last index, so callers erase to
// the end of the list rather than stop.
qsizetype matchingClose(const Tokens& t, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t[i].isSymbol(u"("))
            ++depth;
        else if (t[i].isSymbol(u")") && --depth == 0)
            return i;
    }
    return t.size() - 1;
}

// Backward mirror of matchingClose; with no match it gives 0.
qsizetype matchingOpen(const Tokens& t, qsizetype close) {
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (t[i].isSymbol(u")"))
            ++depth;
        else if (t[i].isSymbol(u"(") && --depth == 0)
            return i;
    }
    return 0;
}

// Tokens are blanked into empty Space tokens instead of removed, so indexes held by the loops stay
// valid. A to past the end is clipped.
void erase(Tokens& t, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i <= to && i < t.size(); ++i) {
        t[i].kind = Kind::Space;
        t[i].text.clear();
    }
}

// Words after which "(" opens a group, not the arguments of a function.
bool isKeywordBeforeGroup(const SqlToken& token) {
    static const QStringList words = {"AND",  "OR",   "NOT",    "IN",     "ON",  "WHERE", "SELECT",
                                      "THEN", "ELSE", "WHEN",   "CASE",   "BY",  "AS",    "IS",
                                      "FROM", "JOIN", "EXISTS", "VALUES", "SET", "LIKE",  "BETWEEN"};
    return token.kind == Kind::Word && words.contains(token.text, Qt::CaseInsensitive);
}

bool isOperandToken(const SqlToken& token) {
    return token.isName() || token.kind == Kind::String || token.kind == Kind::Number;
}

// First token of the operand that ends at `last` (a name a.b.c, a literal, a
// group or a function call).
qsizetype operandStart(const Tokens& t, qsizetype last) {
    if (last < 0)
        return -1;
    // A ")" ends either a call, which starts at its function name, or a group, which starts at
    // "(". In ISNULL(a,b) the start is ISNULL; in IN (1,2) it is the "(", since IN is a keyword.
    if (t[last].isSymbol(u")")) {
        const qsizetype open = matchingOpen(t, last);
        const qsizetype name = prevSig(t, open);
        return name >= 0 && t[name].kind == Kind::Word && !isKeywordBeforeGroup(t[name]) ? name : open;
    }
    if (!isOperandToken(t[last]))
        return -1;
    qsizetype start = last;
    // Walks back over dotted parts: for h.o.x ending at x it steps to o, then to h, each step two
    // significant tokens back.
    while (isSymbolAt(t, prevSig(t, start), u".") && prevSig(t, prevSig(t, start)) >= 0 &&
           t[prevSig(t, prevSig(t, start))].isName())
        start = prevSig(t, prevSig(t, start));
    return start;
}

// Last token of the operand that begins at `first`.
qsizetype operandEnd(const Tokens& t, qsizetype first) {
    if (first < 0)
        return -1;
    if (t[first].isSymbol(u"("))
        return matchingClose(t, first);
    if (!isOperandToken(t[first]))
        return -1;
    const qsizetype after = nextSig(t, first);
    // A word before "(" is a call, whose operand ends at the matching ")"; a keyword before "(" is
    // not a call.
    if (t[first].kind == Kind::Word && isSymbolAt(t, after, u"(") && !isKeywordBeforeGroup(t[first]))
        return matchingClose(t, after);
    qsizetype end = first;
    while (isSymbolAt(t, nextSig(t, end), u".") && nextSig(t, nextSig(t, end)) >= 0 &&
           t[nextSig(t, nextSig(t, end))].isName())
        end = nextSig(t, nextSig(t, end));
    return end;
}

// Only the first two significant tokens are read: CREATE or ALTER, then TABLE.
bool isCreateOrAlterTable(const Tokens& t) {
    const qsizetype first = nextSig(t, -1);
    if (!isWordAt(t, first, u"CREATE") && !isWordAt(t, first, u"ALTER"))
        return false;
    return isWordAt(t, nextSig(t, first), u"TABLE");
}

bool isConstraintWord(const SqlToken& token) {
    static const QStringList words = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"};
    return token.kind == Kind::Word && words.contains(token.text, Qt::CaseInsensitive);
}

// A run of letters compared with an upper-case word as isWord compares, quicker for ASCII:
// clearing the case bit of an ASCII letter gives its upper case.
bool isSameWord(QStringView run, QLatin1StringView word) {
    for (qsizetype i = 0; i < run.size(); ++i) {
        const char16_t c = run[i].unicode();
        // Any non-ASCII character falls back to a full case-insensitive comparison of the run.
        if (c >= 0x80)
            return run.compare(word, Qt::CaseInsensitive) == 0;
        // Callers pass only runs of the word's own length, since isRewrittenWord switches on size
        // first. c & ~0x20 turns 'a' (0x61) into 'A' (0x41) and leaves upper-case letters as they
        // are.
        if ((c & ~0x20) != word[i].unicode())
            return false;
    }
    return true;
}

// The words the passes below act on.
bool isRewrittenWord(QStringView run) {
    // Switching on length first means each run is compared with at most two words.
    switch (run.size()) {
    case 1:
        return isSameWord(run, QLatin1StringView("N"));
    case 2:
        return isSameWord(run, QLatin1StringView("AS"));
    case 3:
        return isSameWord(run, QLatin1StringView("DBO")) || isSameWord(run, QLatin1StringView("TOP"));
    case 4:
        return isSameWord(run, QLatin1StringView("LIKE"));
    case 5:
        return isSameWord(run, QLatin1StringView("ALTER"));
    case 6:
        return isSameWord(run, QLatin1StringView("CREATE")) || isSameWord(run, QLatin1StringView("ISNULL"));
    case 7:
        return isSameWord(run, QLatin1StringView("GETDATE"));
    case 8:
        return isSameWord(run, QLatin1StringView("DATEDIFF"));
    default:
        return false;
    }
}

} // namespace

// Whether any pass below may change the statement: most statements hold none of what they act
// on, and tokenizing them costs more than running them. It reads the bare text, literals and
// comments included, so it may answer yes for nothing but never no for a change.
bool SqlRewriter::mayChange(QStringView s) const {
    // Any '+' may become '||'. The check is on raw text, so a '+' inside a literal or comment also
    // answers yes.
    if (s.contains(u'+'))
        return true;
    // A bracketed name stays only when the dialect keeps brackets and the name is closed.
    const qsizetype lastOpen = s.lastIndexOf(u'[');
    // Only the last '[' is checked for a ']' after it. When the dialect rewrites bracket names,
    // any '[' at all counts.
    if (lastOpen >= 0 && (!dialect_.keepsBracketNames() || s.indexOf(u']', lastOpen) < 0))
        return true;
    qsizetype i = 0;
    while (i < s.size()) {
        // Only letters form runs, so digits and "_" split words: "dbo_x" yields the run "dbo", a
        // yes that the passes then leave unchanged.
        if (!s[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < s.size() && s[end].isLetter())
            ++end;
        if (isRewrittenWord(s.mid(i, end - i)))
            return true;
        i = end;
    }
    return false;
}

QString SqlRewriter::rewrite(const QString& statement) const {
    if (!mayChange(statement))
        return statement;
    Tokens t = SqlTokenizer::tokenizeInPlace(statement);
    // Passes run in this fixed order on one list. Bracket names are quoted last, after the earlier
    // passes have read them as BracketName tokens by their bare names.
    dropNationalPrefixes(t);
    dropOwnerPrefixes(t);
    mapTypeNames(t);
    rewriteTop(t);
    rewriteFunctions(t);
    rewriteConcatenation(t);
    quoteBracketNames(t);
    QString result;
    // A little is reserved over the input length, since LIMIT clauses and longer replacement names
    // can lengthen the text.
    result.reserve(statement.size() + 16);
    for (const SqlToken& token : t)
        result += token.text;
    return result;
}

void SqlRewriter::dropNationalPrefixes(Tokens& t) const {
    // N'text' loses its N. The N must stand directly before the string, with no space token
    // between.
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i].isWord(u"N") && t[i + 1].kind == Kind::String)
            erase(t, i, i);
}

void SqlRewriter::dropOwnerPrefixes(Tokens& t) const {
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        // dbo or [dbo], then ".", then a name, loses the first two tokens: dbo.Rooms becomes
        // Rooms. The three tokens must be adjacent.
        const bool owner = (t[i].kind == Kind::Word || t[i].kind == Kind::BracketName) &&
                           t[i].bareNameView().compare(u"dbo", Qt::CaseInsensitive) == 0;
        if (owner && t[i + 1].isSymbol(u".") && t[i + 2].isName())
            erase(t, i, i + 1);
    }
}

void SqlRewriter::mapTypeNames(Tokens& t) const {
    // CAST(x AS NVARCHAR(10)) and the like, in any statement.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].isWord(u"AS")) {
            const qsizetype type = nextSig(t, i);
            if (type >= 0 && (t[type].kind == Kind::Word || t[type].kind == Kind::BracketName))
                mapTypeAt(t, type, false);
        }
    if (!isCreateOrAlterTable(t))
        return;
    // Column definitions: a name after "(" of the definition list, after a
    // comma between definitions, or after ADD / ADD COLUMN / ALTER COLUMN;
    // the type follows the name.
    int depth = 0;
    // definitionDepth is the parenthesis depth of the CREATE TABLE definition list, set at the
    // first "(" of a CREATE statement. For ALTER TABLE it stays -1, and only top-level commas
    // start definitions.
    int definitionDepth = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const SqlToken& token = t[i];
        bool startsDefinition = false;
        if (token.isSymbol(u"(")) {
            ++depth;
            if (definitionDepth < 0 && isWordAt(t, nextSig(t, -1), u"CREATE")) {
                definitionDepth = depth;
                startsDefinition = true;
            }
        } else if (token.isSymbol(u")")) {
            --depth;
        } else if (token.isSymbol(u",")) {
            // Inside CREATE, only commas at the list's own depth count, so the comma in
            // DECIMAL(10,2) starts nothing.
            startsDefinition = depth == definitionDepth || (definitionDepth < 0 && depth == 0);
        } else if (token.isWord(u"ADD") || token.isWord(u"COLUMN")) {
            // ADD COLUMN counts once, at COLUMN: a bare ADD or any COLUMN starts a definition, but
            // ADD followed by COLUMN does not.
            startsDefinition = !token.isWord(u"ADD") || !isWordAt(t, nextSig(t, i), u"COLUMN");
        } else if (token.isWord(u"IDENTITY") && !isWordAt(t, prevSig(t, i), u"AS")) {
            const QString clause = dialect_.identityClause();
            if (!clause.isEmpty()) {
                const qsizetype open = nextSig(t, i);
                if (isSymbolAt(t, open, u"("))
                    erase(t, open, matchingClose(t, open));
                t[i].text = clause;
            }
        }
        if (!startsDefinition)
            continue;
        const qsizetype name = nextSig(t, i);
        // Constraint lines such as PRIMARY KEY (...) or CHECK start no column, so the word after
        // them is not mapped as a type.
        if (name < 0 || !t[name].isName() || isConstraintWord(t[name]))
            continue;
        const qsizetype type = nextSig(t, name);
        if (type >= 0 && (t[type].kind == Kind::Word || t[type].kind == Kind::BracketName))
            mapTypeAt(t, type, true);
    }
}

void SqlRewriter::mapTypeAt(Tokens& t, qsizetype i, bool definition) const {
    // bareName lets [nvarchar] and nvarchar map alike.
    const QString upper = t[i].bareName().toUpper();
    const qsizetype open = nextSig(t, i);
    const bool hasArguments = isSymbolAt(t, open, u"(");
    // For NVARCHAR(MAX), hasMaxLength is true, and the (MAX) is erased whenever a mapping exists.
    const bool hasMax = hasArguments && isWordAt(t, nextSig(t, open), u"MAX");
    const QString mapped = dialect_.mappedTypeName(upper, hasMax);
    if (mapped.isEmpty()) {
        // A type name in brackets ([nvarchar] (150)) is written bare.
        if (definition && t[i].kind == Kind::BracketName)
            t[i] = SqlToken{Kind::Word, t[i].bareName()};
        return;
    }
    t[i].kind = Kind::Word;
    t[i].text = mapped;
    // Arguments are erased with MAX, or when the dialect drops them for this type. Otherwise
    // lengths such as (10,2) stay after the new name.
    if (hasArguments && (hasMax || dialect_.dropsTypeArguments(upper)))
        erase(t, open, matchingClose(t, open));
}

void SqlRewriter::rewriteTop(Tokens& t) const {
    for (qsizetype select = 0; select < t.size(); ++select) {
        if (!t[select].isWord(u"SELECT"))
            continue;
        qsizetype top = nextSig(t, select);
        if (isWordAt(t, top, u"DISTINCT") || isWordAt(t, top, u"ALL"))
            top = nextSig(t, top);
        if (!isWordAt(t, top, u"TOP"))
            continue;
        // TOP is handled only with a number literal, bare or in parentheses. Any other form leaves
        // the SELECT as written.
        qsizetype last = nextSig(t, top);
        QString count;
        if (last >= 0 && t[last].kind == Kind::Number) {
            count = t[last].text;
        } else if (isSymbolAt(t, last, u"(")) {
            const qsizetype number = nextSig(t, last);
            if (number < 0 || t[number].kind != Kind::Number || !isSymbolAt(t, nextSig(t, number), u")"))
                continue;
            count = t[number].text;
            last = nextSig(t, number);
        } else {
            continue;
        }
        // PERCENT is erased along with TOP and its count.
        const bool percent = isWordAt(t, nextSig(t, last), u"PERCENT");
        if (percent)
            last = nextSig(t, last);
        erase(t, top, last);
        // The space after the count is blanked too, so "SELECT TOP 5 a" becomes "SELECT a" with
        // one space.
        if (last + 1 < t.size() && t[last + 1].kind == Kind::Space)
            erase(t, last + 1, last + 1);

        // The SELECT ends at the ")" closing its group, at ";", at a set
        // operator of its own level, or at the end of the text.
        qsizetype end = t.size();
        int depth = 0;
        // depth-- == 0 tests before decrementing, so a ")" at depth 0 belongs to an enclosing
        // group and ends this SELECT.
        for (qsizetype i = last + 1; i < t.size() && end == t.size(); ++i) {
            if (t[i].isSymbol(u"("))
                ++depth;
            else if (t[i].isSymbol(u")") && depth-- == 0)
                end = i;
            else if (depth == 0 && (t[i].isSymbol(u";") || t[i].isWord(u"UNION") || t[i].isWord(u"EXCEPT") ||
                                    t[i].isWord(u"INTERSECT")))
                end = i;
        }
        if (percent) // TOP 100 PERCENT: every row
            continue;
        // LIMIT goes after the last significant token before the end. So "SELECT TOP 5 a FROM r ;"
        // ends "r LIMIT 5 ;", keeping the space before ";".
        const qsizetype insertAfter = prevSig(t, end);
        const SqlToken limit[] = {{Kind::Space, QStringLiteral(" ")},
                                  {Kind::Word, QStringLiteral("LIMIT")},
                                  {Kind::Space, QStringLiteral(" ")},
                                  {Kind::Number, count}};
        // The four inserted tokens shift later indexes. The outer loop reads t.size() on each
        // step, and the inserted tokens hold no SELECT.
        for (qsizetype k = 0; k < 4; ++k)
            t.insert(insertAfter + 1 + k, limit[k]);
    }
}

void SqlRewriter::rewriteFunctions(Tokens& t) const {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Word)
            continue;
        // LIKE is replaced wherever it stands as a word, whether or not "(" follows.
        if (t[i].isWord(u"LIKE")) {
            t[i].text = dialect_.likeOperator();
            continue;
        }
        const qsizetype open = nextSig(t, i);
        if (!isSymbolAt(t, open, u"("))
            continue;
        if (t[i].isWord(u"ISNULL")) {
            t[i].text = dialect_.nullReplacementFunction();
        } else if (t[i].isWord(u"GETDATE") && isSymbolAt(t, nextSig(t, open), u")")) {
            erase(t, open, nextSig(t, open));
            t[i].text = dialect_.currentDateTimeExpression();
        } else if (t[i].isWord(u"DATEDIFF")) {
            // The date part is a bare word on the server; here it is a text argument.
            const qsizetype part = nextSig(t, open);
            // DATEDIFF(day, a, b) becomes DATEDIFF('day', a, b); a part already written as text is
            // left as it is.
            if (part >= 0 && t[part].kind == Kind::Word)
                t[part] = SqlToken{Kind::String, QLatin1Char('\'') + t[part].text + QLatin1Char('\'')};
        }
    }
}

void SqlRewriter::rewriteConcatenation(Tokens& t) const {
    // A "+" joins texts when one of its operands is a text literal, or when it
    // continues a chain already joined with "||" (A + B + ' ').
    bool changed = true;
    // Repeats until a full scan changes nothing, since one + turned into || can make its neighbour
    // count as chained. In A + B + ' ', the second + turns on the first round and the first + on
    // the next.
    while (changed) {
        changed = false;
        for (qsizetype plus = 0; plus < t.size(); ++plus) {
            if (!t[plus].isSymbol(u"+"))
                continue;
            const qsizetype leftLast = prevSig(t, plus);
            const qsizetype rightFirst = nextSig(t, plus);
            const qsizetype leftFirst = operandStart(t, leftLast);
            const qsizetype rightLast = operandEnd(t, rightFirst);
            // A + whose operands are not names, literals, groups or calls (such as an operator, a
            // keyword or the edge of the text) stays as addition.
            if (leftFirst < 0 || rightLast < 0)
                continue;
            // A sum such as a + 1 stays arithmetic; only a text literal beside the + or a || next
            // to its operands marks a join.
            const bool text = t[leftLast].kind == Kind::String || t[rightFirst].kind == Kind::String;
            const bool chained =
                isSymbolAt(t, prevSig(t, leftFirst), u"||") || isSymbolAt(t, nextSig(t, rightLast), u"||");
            if (text || chained) {
                t[plus].text = QStringLiteral("||");
                changed = true;
            }
        }
    }
}

void SqlRewriter::quoteBracketNames(Tokens& t) const {
    // Each remaining BracketName becomes the dialect's quoting of its bare name; under
    // keepsBracketNames that quoting gives the name back as written.
    for (SqlToken& token : t)
        if (token.kind == Kind::BracketName)
            token.text = dialect_.quoteIdentifier(token.bareName());
}
