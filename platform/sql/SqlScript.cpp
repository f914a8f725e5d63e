/*
 * Splits scripts into batches and runs each one: empty batches are skipped, a "\connect NAME"
 * batch only changes the connection's database parameter, and any other batch goes to the
 * connection as written or through its rewriter.
 */
#include "SqlScript.h"

#include "SqlConnection.h"
#include "SqlTokenizer.h"

#include <QRegularExpression>

QStringList SqlScript::batches(const QString& scriptText) {
    QStringList result;
    QStringList lines;
    // Carriage returns go first, so CR LF scripts split into the same lines.
    for (const QString& line : QString(scriptText).remove(u'\r').split(u'\n')) {
        if (line.startsWith(QStringLiteral("GO"))) {
            result.append(lines.join(u'\n'));
            lines.clear();
        } else {
            lines.append(line);
        }
    }
    return result;
}

bool SqlScript::isEmptyBatch(const QString& batch) {
    for (const SqlToken& token : SqlTokenizer::tokenize(batch))
        if (token.isSignificant())
            return false;
    return true;
}

QString SqlScript::connectTarget(const QString& batch) {
    static const QRegularExpression pattern(QStringLiteral("^\\\\c(?:onnect)?\\s+(\\S+)\\s*$"));
    // "\c hotel" gives "hotel"; a batch with more than one word after the command gives an empty
    // name.
    const QRegularExpressionMatch match = pattern.match(batch.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

void SqlScript::runBatch(SqlConnection& connection, const QString& batch, bool native) {
    if (isEmptyBatch(batch))
        return;
    const QString target = connectTarget(batch);
    if (!target.isEmpty()) {
        SqlConnectionParameters parameters = connection.parameters();
        parameters.database = target;
        connection.setParameters(parameters);
        return;
    }
    if (native)
        connection.execNative(batch);
    else
        connection.exec(batch);
}
