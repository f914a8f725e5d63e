#pragma once

#include <QString>
#include <exception>

// The text a failure shows the user. Every exception of this program carries its message in
// what() as UTF-8 (SqlError, EncoderError, InputFailure and the rest), so one reading serves them
// all and no caller needs to know the kind of failure.
QString ErrorText(const std::exception& error);
