#pragma once

class ListGridModel;
class QTableView;
class TDDSet;

// Enter in a data grid as the desk clerk knows it: the next visible column; at the last one a
// grid that takes input gets a new row (not the account movements "tHESAPISL", whose rows come
// from elsewhere) and its first column is entered, else the row's first column.
class GridEnterKey {
public:
    static void Move(QTableView& grid, const ListGridModel& model, TDDSet& dataSet);
};
