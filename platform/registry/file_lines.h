#pragma once
// The lines of an open store file, read a block at a time, so that a large file never sits in
// memory whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/regedit_text.h"
#include "platform/rtl/stop.h"

namespace korvel::reg {

class FileLines : public LineSource {
public:
    // Reads fd from where it stands. A block that comes in at `deadline` or later (on the clock in
    // use), or once `stop` is raised (a server's call that its client gave up or released), stops
    // the read with StoreReadCut, which says how far it got. Throws StoreError when the file
    // cannot be read.
    FileLines(int fd, const std::string& path, std::optional<uint64_t> deadline = std::nullopt,
              const rtl::StopFlag* stop = nullptr);

    bool next(std::string_view& line) override;
    uint64_t position() const override { return dropped_ + start_; }

private:
    void fill();

    int fd_;
    const std::string& path_;
    std::optional<uint64_t> deadline_;
    const rtl::StopFlag* stop_;
    uint64_t started_ms_;
    std::string buffer_;
    size_t start_ = 0;       // of the next line in buffer_
    uint64_t dropped_ = 0;   // bytes of the file before buffer_
    bool at_end_ = false;
};

}  // namespace korvel::reg
