/*
 * An empty language counts as Turkish, so texts show as written.
 */
#include "TextTranslator.h"

bool TextTranslator::IsTurkish(const QString& language) {
    return language.isEmpty() || language.compare(QStringLiteral("tr"), Qt::CaseInsensitive) == 0;
}
