#pragma once
// Journal files as the tests look at them: their bytes and their digest as sha1sum computes it.
#include <stdio.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace korvel::kestova::test {

// The digest of a file as sha1sum computes it, in upper case; empty when it cannot.
inline std::string sha1sum(const std::filesystem::path& file) {
    const std::string command = "sha1sum '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    char digest[41] = {};
    const size_t n = pipe ? std::fread(digest, 1, 40, pipe) : 0;
    if (pipe) ::pclose(pipe);
    std::string text(digest, n == 40 ? 40 : 0);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The files a failure's text says hold the journal or part of it ("... is in <file>",
// "<file> is incomplete"): each of them must be there.
inline std::vector<std::filesystem::path> claimed_files(const std::string& text) {
    static const std::regex claim(R"(is in (/[^ ;,]*[^ ;,.])|(/[^ ;,]+) is incomplete)");
    std::vector<std::filesystem::path> files;
    for (std::sregex_iterator m(text.begin(), text.end(), claim), end; m != end; ++m)
        files.emplace_back((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
    return files;
}

inline std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace korvel::kestova::test
