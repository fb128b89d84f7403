#pragma once

#include <stdexcept>

// A store operation that reports its failure throws this; SQLite's own text
// says what went wrong.
class StoreError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
