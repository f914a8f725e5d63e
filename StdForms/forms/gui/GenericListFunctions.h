#pragma once

class TFStdAdo;

// The function menu of a generic list: every key of the section "Fonksiyonlar" of the form's
// definition file (Tnm) becomes an entry of the form's menu, captioned with the key; its value
// is a statement, run when the entry is chosen, after which the list is read again.
class GenericListFunctions {
public:
    static void AddTo(TFStdAdo& form);
};
