// ListError - a broken asset list (bad JSON or a bad entry); its message names the file and the entry.
#pragma once

#include <stdexcept>
#include <string>

class ListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
