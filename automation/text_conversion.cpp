/*
 * Both directions delegate to the link layer's string helpers with one shared code page, so the
 * two conversions cannot disagree.
 */
#include "automation/text_conversion.h"

#include "link/u_FP_BASE.h"

namespace korvel::automation {

namespace {
constexpr uint16_t kCodePage = 1251;
}

std::string to_ansi(const com::BSTR& text) { return link::TFP_BASE::WideStringToAnsiString(text, kCodePage); }
com::BSTR to_wide(const std::string& text) { return link::TFP_BASE::AnsiStringToWideString(text, kCodePage); }

}  // namespace korvel::automation
