#pragma once
#include <QString>

// The spreadsheet name of column n counted from 1: "A" up to 1, "Z" for 26, "AA" for 27,
// "AZ" for 52, "BA" for 53, and "ZZ" from 702 upward (two letters at most).
QString ColumnLetters(int n);
