#pragma once
// Journal files as the tests look at them: their bytes and their digest as sha1sum computes it.
#include <stdio.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

inline std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace korvel::kestova::test
