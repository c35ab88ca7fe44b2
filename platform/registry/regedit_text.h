#pragma once
// The REGEDIT4 text form of a store file.
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\KORVEL]
//   @="default"
//   "Path"="C:\\Data \"quoted\""
//   "Count"=dword:0000000a
//   "Blob"=hex:01,02,ff
//
// Strings escape backslash and quote with a backslash and control bytes as \xHH, so every
// value fits on one line. Hex lists may continue over lines ending in a backslash.
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry/key_tree.h"

namespace korvel::reg {

// The lines of a file one after another, without their "\n"; a line stays valid until the next.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool next(std::string_view& line) = 0;
};

class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) override;

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Parses a whole file whose sections all start with root_name ("HKEY_LOCAL_MACHINE"). An empty
// text is an empty tree. Throws StoreError naming the file and line of the first fault.
std::unique_ptr<KeyNode> parse_regedit(std::string_view text, const std::string& file,
                                       std::string_view root_name);

// The same for one key: the tree holds that key with its values, the keys on its path and the
// names of its subkeys, and nothing else of the file, which is still checked line by line.
// Memory stays with the key, however large the file.
std::unique_ptr<KeyNode> parse_regedit_key(LineSource& lines, const std::string& file, std::string_view root_name,
                                           std::string_view key);

std::string format_regedit(const KeyNode& root, std::string_view root_name);

}  // namespace korvel::reg
