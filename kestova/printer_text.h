#pragma once
// Texts between the adapter and the Kenya printer: code page 1252, cut at the first character of
// code 0 (as the system conversions stop there).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::kestova {

inline constexpr uint16_t kPrinterCodePage = 1252;

std::string to_printer(std::u16string_view text, uint16_t code_page = kPrinterCodePage);
std::u16string from_printer(std::string_view text, uint16_t code_page = kPrinterCodePage);

// The lines of a text broken at CR LF, CR or LF; a break at the end adds no empty line.
std::vector<std::u16string> lines_of(const std::u16string& text);

}  // namespace korvel::kestova
