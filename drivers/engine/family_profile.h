#pragma once
// The profile that the template-family models share (family_profile.cpp); a model copies it and
// changes only what its own texts and rules say.
#include <string>

#include "drivers/engine/model_profile.h"

namespace korvel::engine {

// The family's status texts, error bits, result texts and failed-exchange texts under the
// model's class name.
ModelProfile family_profile(std::string class_name);

// A Bulgarian and an English text written in UTF-8, as code page 1251.
Texts utf8_texts(const char* bulgarian, const char* english);

}  // namespace korvel::engine
