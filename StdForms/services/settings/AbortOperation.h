#pragma once
// Ends the current handler without any message: a dataset raises it when an
// update kind it does not allow is asked for. The application's error box
// ignores it.
#include <stdexcept>

class AbortOperation : public std::runtime_error {
public:
    AbortOperation() : std::runtime_error("Operation aborted") {}
};
