#include "SqliteFunctions.h"

#include "SqlDateTimeValue.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace {

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QString textArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// CHARINDEX(sought, text [, start]): 1-based position, 0 when absent; letters
// compared without regard to case, as the server's collation does.
void charIndex(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString sought = textArgument(argv[0]);
    const QString text = textArgument(argv[1]);
    const int start = argc > 2 ? qMax(1, sqlite3_value_int(argv[2])) : 1;
    const qsizetype at = turkish().toLower(text).indexOf(turkish().toLower(sought), start - 1);
    sqlite3_result_int(context, int(at + 1));
}

void reverse(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    QString text = textArgument(argv[0]);
    std::reverse(text.begin(), text.end());
    resultText(context, text);
}

// LEN(text): characters without the trailing blanks.
void len(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    QString text = textArgument(argv[0]);
    qsizetype size = text.size();
    while (size > 0 && text[size - 1] == u' ')
        --size;
    sqlite3_result_int(context, int(size));
}

// HOST_ID(): on a server the process of the connection; here the station's own.
void hostId(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, QString::number(QCoreApplication::applicationPid()));
}

void upper(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, turkish().toUpper(textArgument(argv[0])));
}

void lower(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, turkish().toLower(textArgument(argv[0])));
}

// One element of a LIKE pattern: a character, "_" (any one) or "%" (any run).
struct PatternPart {
    enum Kind { Character, AnyOne, AnyRun } kind;
    QChar character;
};

QList<PatternPart> parsePattern(const QString& pattern, QChar escape) {
    QList<PatternPart> parts;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            parts.append(PatternPart{PatternPart::Character, pattern[++i]});
        else if (c == u'%')
            parts.append(PatternPart{PatternPart::AnyRun, QChar()});
        else if (c == u'_')
            parts.append(PatternPart{PatternPart::AnyOne, QChar()});
        else
            parts.append(PatternPart{PatternPart::Character, c});
    }
    return parts;
}

// Matching with backtracking to the last "%".
bool matches(const QList<PatternPart>& pattern, const QString& text) {
    qsizetype p = 0, t = 0, runAt = -1, runText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternPart::AnyRun) {
            runAt = p++;
            runText = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternPart::AnyOne || pattern[p].character == text[t])) {
            ++p;
            ++t;
        } else if (runAt >= 0) {
            p = runAt + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternPart::AnyRun)
        ++p;
    return p == pattern.size();
}

// A text in the letters LIKE compares: Turkish lower case. Plain ASCII, the most common
// text, is lowered here without the locale (only I becomes the dotless ı).
QString turkishLower(const QString& text) {
    QString lowered(text.size(), Qt::Uninitialized);
    QChar* out = lowered.data();
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x80)
            return turkish().toLower(text);
        *out++ = code == u'I' ? QChar(u'ı') : code >= u'A' && code <= u'Z' ? QChar(code + 32) : c;
    }
    return lowered;
}

// A LIKE pattern read once per statement while it stays the same (SQLite keeps it with
// the statement's constant argument), so that a list filtered over every row does not
// parse it per row.
struct LikePattern {
    QString escape;
    QList<PatternPart> parts;
    bool matchesAnyText = false; // only "%": every text matches without reading it

    LikePattern(const QString& pattern, const QString& escapeText) : escape(escapeText) {
        parts = parsePattern(turkishLower(pattern), escape.isEmpty() ? QChar() : turkishLower(escape)[0]);
        matchesAnyText =
            !parts.isEmpty() && std::all_of(parts.cbegin(), parts.cend(), [](const PatternPart& part) {
                return part.kind == PatternPart::AnyRun;
            });
    }
    bool Matches(sqlite3_value* text) const {
        return matchesAnyText || matches(parts, turkishLower(textArgument(text)));
    }
};

// text LIKE pattern [ESCAPE e]: letters compared without regard to case,
// Turkish letters included (İ/i, I/ı), as the server's collation does.
void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString escape = argc > 2 ? textArgument(argv[2]) : QString();
    if (argc > 2 && escape.size() != 1)
        return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
    if (const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0));
        kept && kept->escape == escape)
        return sqlite3_result_int(context, kept->Matches(argv[1]) ? 1 : 0);
    auto pattern = std::make_unique<LikePattern>(textArgument(argv[0]), escape);
    sqlite3_result_int(context, pattern->Matches(argv[1]) ? 1 : 0);
    // Handed to SQLite last: it may free it at once.
    sqlite3_set_auxdata(context, 0, pattern.release(),
                        [](void* kept) { delete static_cast<LikePattern*>(kept); });
}

// DATEDIFF('d', from, to) and the other parts the server knows.
void dateDiff(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QDateTime from = SqlDateTimeValue::fromVariant(textArgument(argv[1]));
    const QDateTime to = SqlDateTimeValue::fromVariant(textArgument(argv[2]));
    bool ok = false;
    const qint64 difference = SqlDateTimeValue::difference(textArgument(argv[0]), from, to, &ok);
    if (!ok)
        return sqlite3_result_error(context, "DATEDIFF: unknown date part or invalid date", -1);
    sqlite3_result_int64(context, difference);
}

int stopWhenLate(void* deadline) {
    return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

void add(sqlite3* db, const char* name, int argc, void (*function)(sqlite3_context*, int, sqlite3_value**),
         bool deterministic = true) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, argc, flags, nullptr, function, nullptr, nullptr, nullptr);
}

} // namespace

void SqliteFunctions::install(sqlite3* db, const QDeadlineTimer* deadline) {
    add(db, "CHARINDEX", 2, charIndex);
    add(db, "CHARINDEX", 3, charIndex);
    add(db, "REVERSE", 1, reverse);
    add(db, "LEN", 1, len);
    add(db, "HOST_ID", 0, hostId, false);
    add(db, "UPPER", 1, upper);
    add(db, "LOWER", 1, lower);
    add(db, "DATEDIFF", 3, dateDiff);
    add(db, "LIKE", 2, like);
    add(db, "LIKE", 3, like);
    if (deadline)
        sqlite3_progress_handler(db, 1000, stopWhenLate, const_cast<QDeadlineTimer*>(deadline));
}
