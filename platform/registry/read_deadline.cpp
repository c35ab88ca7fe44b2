/*
 * Keeps one optional deadline per thread; each guard saves the one before it and restores it, so
 * guards must nest.
 */
#include "platform/registry/read_deadline.h"

namespace korvel::reg {

namespace {
thread_local std::optional<uint64_t> deadline;
}  // namespace

ReadDeadline::ReadDeadline(std::optional<uint64_t> deadline_ms) : outer_(deadline) { deadline = deadline_ms; }

ReadDeadline::~ReadDeadline() { deadline = outer_; }

std::optional<uint64_t> read_deadline() { return deadline; }

}  // namespace korvel::reg
