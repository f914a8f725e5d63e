/*
 * Reads the exception's what() bytes as UTF-8 for display.
 */
#include "ErrorText.h"

QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}
