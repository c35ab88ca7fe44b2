#pragma once
// Free functions on text: code-page conversion, the printers' Cyrillic shift, case-insensitive
// lookup, field extraction and the answer splitters. They raise std::runtime_error on failure.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::link::KStrParser {

using TStrings = std::vector<std::u16string>;

std::string WideStringTo_BGAnsiStr(const std::u16string& ws);
std::string WideStringToAnsiString(const std::u16string& ws, uint16_t codePage);
std::u16string AnsiStringToWideString(const std::string& S, uint16_t codePage);
std::string PrinterCharsToCP1251(const std::string& S);
std::string CP1251ToPrinterChars(const std::string& S);
int StringToCaseSelect(const std::u16string& Selector, const std::vector<std::u16string>& CaseList);
std::u16string GetToken(const std::u16string& Text, uint8_t N, char16_t Separator);
void WS2Strings(const std::u16string& Text, TStrings& Pieces, const TStrings& Separators);
// WS2Strings on 8-bit text, for a code page in which every byte is a character of its own (the
// pieces are then those of the text in UTF-16, byte for character).
void split_8bit_text(const std::string& text, std::vector<std::string>& pieces, const std::vector<std::string>& separators);
bool KSplitZuno(const std::u16string& Text, const std::u16string& Delimiter, TStrings& List);

}  // namespace korvel::link::KStrParser
