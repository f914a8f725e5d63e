#pragma once

#include <QString>

class TDDSet;

// The balance line under a detail list: debit, credit and balance when the rows have BORC
// and ALACAK, the total of BORC when they have only that, nothing otherwise. Totals run over
// all rows; the current row stays where it is.
class DetailBalance {
public:
    static QString Text(const TDDSet& detail);
};
