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
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/key_tree.h"

namespace korvel::reg {

// The lines of a file one after another, without their "\n"; a line stays valid until the next.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool next(std::string_view& line) = 0;
    // The offset in the file just past the last line given (its "\n" included).
    virtual uint64_t position() const = 0;
};

class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) override;
    uint64_t position() const override { return pos_; }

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

// Bytes [begin, end) of a file.
struct ByteRange {
    uint64_t begin = 0;
    uint64_t end = 0;
};

// One key with its whole subtree, for a change of that key alone: the tree holds the key with
// its values and all its subkeys with theirs, and the keys on its path; `sections` are where the
// sections of the key and its subkeys lie in the file (each from its [key] line to the next
// [key] line or the end), in file order. `has_header` is false for a file of blank lines only.
// The rest of the file is checked line by line and let go, as for one key.
struct KeySubtree {
    std::unique_ptr<KeyNode> tree;
    std::vector<ByteRange> sections;
    bool has_header = false;
};
KeySubtree parse_regedit_subtree(LineSource& lines, const std::string& file, std::string_view root_name,
                                 std::string_view key);

// Where each section of a file lies, for a change of any of its keys: the key path of each
// section as written, without the root's name ("Software\A"; empty for the root's own), and its
// bytes as for a subtree, in file order. The whole file is checked line by line, and no value
// is kept.
struct SectionIndex {
    std::vector<std::string> paths;
    std::vector<ByteRange> sections;
    bool has_header = false;
};
SectionIndex index_regedit(LineSource& lines, const std::string& file, std::string_view root_name);

// The sections of a key and of its subkeys, each followed by a blank line: the key's path is
// given with the root's name ("HKEY_LOCAL_MACHINE\Software\A").
std::string format_regedit_key(const KeyNode& key, const std::string& path);

std::string format_regedit(const KeyNode& root, std::string_view root_name);

}  // namespace korvel::reg
