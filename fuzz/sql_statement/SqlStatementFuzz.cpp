// Statement texts as the framework runs them (from settings, design files, scripts): split into
// tokens, rewritten for each engine, cut into the batches of a script. A text quoted into a
// statement stays one literal, unchanged, whatever the rewriter does around it.
#include "FuzzExpect.h"
#include "QuotedSql.h"
#include "SqlDialect.h"
#include "SqlScript.h"
#include "SqlTokenizer.h"

#include <cstdint>

namespace {

void Tokens(const QString& text) {
    QString joined;
    const QList<SqlToken> tokens = SqlTokenizer::tokenize(text);
    for (const SqlToken& token : tokens) {
        FuzzExpect(!token.text.isEmpty(), "a token holds at least one character");
        joined += token.text;
    }
    FuzzExpect(joined == text, "the tokens give the statement back");
    const QList<SqlToken> inPlace = SqlTokenizer::tokenizeInPlace(text);
    FuzzExpect(inPlace.size() == tokens.size(), "tokens in place are the tokens");
    for (qsizetype i = 0; i < tokens.size(); ++i)
        FuzzExpect(inPlace[i].text == tokens[i].text && inPlace[i].kind == tokens[i].kind,
                   "tokens in place are the tokens");
}

QStringList Literals(const QString& statement) {
    QStringList literals;
    for (const SqlToken& token : SqlTokenizer::tokenize(statement))
        if (token.kind == SqlToken::Kind::String)
            literals << token.text;
    return literals;
}

void Rewrite(const QString& text, const SqlDialect& dialect) {
    dialect.rewrite(text);
    // The forms every pass of the rewriter acts on, around a quoted text.
    const QString literal = QuotedSql(text);
    const QString statement = QStringLiteral("SELECT TOP 1 ISNULL([A], ") + literal +
                              QStringLiteral(") + N'x' FROM dbo.[T] WHERE [B] LIKE ") + literal +
                              QStringLiteral(" AND C = GETDATE()");
    const QStringList expected =
        QStringList{literal, QStringLiteral("'x'"), literal} + Literals(dialect.currentDateTimeExpression());
    FuzzExpect(Literals(dialect.rewrite(statement)) == expected,
               "a quoted text stays one literal, unchanged");
}

void Script(const QString& text) {
    for (const QString& batch : SqlScript::batches(text)) {
        SqlScript::isEmptyBatch(batch);
        SqlScript::connectTarget(batch);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Tokens(text);
    for (const SqlEngine engine : {SqlEngine::Sqlite, SqlEngine::Postgres})
        Rewrite(text, SqlDialect::forEngine(engine));
    Script(text);
    return 0;
}
