#pragma once
// The profile that the template-family models share (family_profile.cpp); a model copies it and
// changes only what its own texts and rules say.
#include <initializer_list>
#include <string>

#include "drivers/engine/model_profile.h"

namespace korvel::engine {

// The family's status texts, error bits, result texts and failed-exchange texts under the
// model's class name.
ModelProfile family_profile(std::string class_name);

// A Bulgarian and an English text written in UTF-8, as code page 1251.
Texts utf8_texts(const char* bulgarian, const char* english);

// The entry of status bit `bit` of byte `byte`, as status_bits and error_bits count them.
constexpr int status_entry(int byte, int bit) { return 8 * byte + bit; }

// The status bits (entries) that the printer does not use: they read "Not used.".
void mark_not_used(ModelProfile& profile, std::initializer_list<int> entries);

// The body of every model's <model>_profile(): the profile that `make` builds, made once, on first
// use, and shared by every driver object of the model.
template <ModelProfile (*make)()>
const ModelProfile& profile_made_once() {
    static const ModelProfile profile = make();
    return profile;
}

}  // namespace korvel::engine
