#pragma once
// Texts on their way to and from the legacy printers.
#include <cstdint>
#include <string>

namespace korvel::legacy {

// UTF-16 text in the printer's code page (characters the page lacks become "?").
std::string to_code_page(const std::u16string& text, uint16_t code_page);
// 8-bit text of the system code page in the printer's code page.
std::string system_to_code_page(const std::string& text, uint16_t code_page);
std::u16string from_code_page(const std::string& text, uint16_t code_page);
// The decimal text of a number.
std::u16string decimal(int64_t value);
// The first `width` bytes.
std::string cut(const std::string& text, int width);
std::u16string cut(const std::u16string& text, int width);

}  // namespace korvel::legacy
