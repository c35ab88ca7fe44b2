#pragma once
// A bound on the store reads of one thread, on the clock in use (platform/rtl/clock.h): a read of
// a store file still going at the deadline stops there with StoreReadCut, so that a caller with a
// time-out (a claim) answers at its time-out, whatever the size of the store. Reads that the
// cache of the file answers are not bounded: they take no time. A read also stops once the stop
// flag of its thread is raised, so a server's store read ends with the call its client gave up.
#include <cstdint>
#include <optional>

#include "platform/registry/registry.h"

namespace korvel::reg {

// A store file not read by the deadline of its thread's reads; it was not taken for empty.
class StoreReadCut : public StoreError {
public:
    using StoreError::StoreError;
};

// Bounds the reads of this thread while it lives (nothing: unbounded); the bound before it comes
// back at its end.
class ReadDeadline {
public:
    explicit ReadDeadline(std::optional<uint64_t> deadline_ms);
    ~ReadDeadline();
    ReadDeadline(const ReadDeadline&) = delete;
    ReadDeadline& operator=(const ReadDeadline&) = delete;

private:
    std::optional<uint64_t> outer_;
};

// The deadline of this thread's reads.
std::optional<uint64_t> read_deadline();

}  // namespace korvel::reg
