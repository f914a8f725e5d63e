#pragma once
#include <QString>

// An amount in Turkish words as lira and kuruş, written together without blanks:
// "YüzYirmiÜçTL-ElliKR" for 123.50. The kuruş are rounded to whole kuruş (100 kuruş make one
// more lira); a part that is zero or negative has no words. Up to 15 digits of lira.
QString AmountInWords(double amount);

// The words of a whole number up to 15 digits ("BinİkiYüz"); empty for zero or less.
QString NumberInWords(qint64 number);
