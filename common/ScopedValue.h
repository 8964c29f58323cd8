#pragma once

#include <utility>

// Gives a variable a value for the length of a scope and puts the old value
// back when the scope ends, also when it ends by an exception. The report
// writers use it to put a run's state where their callbacks find it.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& slot, T value) : slot_(slot), kept_(std::move(slot)) { slot_ = std::move(value); }
    ~ScopedValue() { slot_ = std::move(kept_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& slot_;
    T kept_;
};
