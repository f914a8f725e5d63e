#pragma once
// Small value types shared by the framework dataset and its users.
#include <QFlags>

// Where a dataset stands: closed, browsing rows, or editing one row.
enum class DataSetState { Inactive, Browse, Edit, Insert };

// The update kinds a dataset may allow (eAllowedUpdateKinds).
enum class UpdateKind { Modify = 0x1, Insert = 0x2, Delete = 0x4 };
Q_DECLARE_FLAGS(UpdateKinds, UpdateKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(UpdateKinds)

// Each option switches one of the dataset's three conditions off (eFilterOptions).
enum class TeFilterOption { foNotUseFilter = 0x1, foNotUseUserFilter = 0x2, foNotUseSubeFilter = 0x4 };
Q_DECLARE_FLAGS(TEFilterOptions, TeFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEFilterOptions)

// The class of a field, as far as numbering, zero-filling, logging and column
// creation need to tell fields apart.
enum class FieldKind { String, Memo, Blob, SmallInt, Integer, LargeInt, AutoInc, Float, DateTime, Boolean };

// Where a field's value comes from: a column of the dataset's own rows, or another table
// looked up by the row's key fields (shown only; it is changed through its key fields).
enum class FieldClass { Data, Lookup };

// True for the kinds that posting fills with 0 when empty.
inline bool IsNumericKind(FieldKind kind) {
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::Float:
    case FieldKind::Boolean:
        return true;
    default:
        return false;
    }
}
