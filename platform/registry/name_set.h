#pragma once
// The value names of one section of a store file, to catch a name given twice. Made for the
// parser's pace: its memory is reused from section to section, so that a file of a million
// sections costs no allocation per name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::reg {

class NameSet {
public:
    // False when the name is there already.
    bool insert(std::string_view name);
    void clear();

private:
    struct Entry {
        uint32_t offset;   // in text_
        uint32_t size;
        size_t slot;
    };
    size_t find_slot(std::string_view name, size_t hash) const;
    void grow();

    std::string text_;                 // the names one after another
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;      // open addressing: 0 empty, else the entry's index + 1
};

}  // namespace korvel::reg
