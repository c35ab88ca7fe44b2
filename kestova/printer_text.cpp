#include "kestova/printer_text.h"

#include "platform/rtl/codepage.h"

namespace korvel::kestova {

std::string to_printer(std::u16string_view text, uint16_t code_page) {
    return rtl::wide_to_ansi(text.substr(0, text.find(u'\0')), code_page);
}

std::u16string from_printer(std::string_view text, uint16_t code_page) {
    return rtl::ansi_to_wide(text.substr(0, text.find('\0')), code_page);
}

}  // namespace korvel::kestova
