// A small scripting host: creates one automation object and calls members on it.
//
//   com-client PROGID|{CLSID} MEMBER [ARG...] [-- MEMBER [ARG...]]...
//
// Each ARG is text, converted to the type of its parameter. In-out and out parameters take
// the text as their value on entry and may be left off at the end of the list (they start
// empty). For each call one line "MEMBER = result" (or "MEMBER" when it has no result) goes
// to standard output, then one line "  PARAM = value" per in-out or out parameter. The first
// failing call stops the run: its HRESULT (code, name and text) and description go to standard error.
// Exit status: 0 done, 1 usage, 2 the object could not be created, 3 a call failed.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/hresult_text.h"
#include "platform/rtl/codepage.h"

using namespace korvel;
using namespace korvel::com;

namespace {

std::string text_of(const VARIANT& v) {
    if (v.vt() == VT_BOOL) return v.boolean() ? "True" : "False";
    VARIANT t;
    if (FAILED(change_type(v, VT_BSTR, t))) return "?";
    return rtl::utf16_to_utf8(t.bstr());
}

void report(const char* member, HRESULT hr, const ErrorInfo& e) {
    HRESULT code = hr == DISP_E_EXCEPTION ? e.scode : hr;
    const std::string description = rtl::utf16_to_utf8(e.description);
    std::fprintf(stderr, "com-client: %s: %s%s%s\n", member, describe_hresult(code).c_str(),
                 description.empty() ? "" : ": ", description.c_str());
}

int call(IDispatch& object, const std::vector<const char*>& words) {
    const char* name = words[0];
    const MemberInfo* m = object.type_info()->by_name(name);
    if (!m) {
        std::fprintf(stderr, "com-client: %s: no such member\n", name);
        return 3;
    }
    const size_t given = words.size() - 1, count = m->arg_count();
    if (given > count) {
        std::fprintf(stderr, "com-client: %s takes %zu arguments\n", m->name.c_str(), count);
        return 1;
    }
    std::vector<VARIANT> values(count), args(count);
    for (size_t i = 0; i < count; ++i) {
        const ParamInfo& p = m->params[i];
        if (i < given) {
            values[i] = VARIANT(rtl::utf8_to_utf16(words[i + 1]));
        } else if (p.dir == ParamDir::In) {
            std::fprintf(stderr, "com-client: %s: argument %s is missing\n", m->name.c_str(), p.name.c_str());
            return 1;
        }
        args[i] = p.dir == ParamDir::In ? values[i] : VARIANT::by_ref(&values[i]);
    }
    VARIANT result;
    ErrorInfo error;
    HRESULT hr = object.Invoke(m->dispid, args, &result, &error);
    if (FAILED(hr)) {
        report(m->name.c_str(), hr, error);
        return 3;
    }
    if (m->retval())
        std::printf("%s = %s\n", m->name.c_str(), text_of(result).c_str());
    else
        std::printf("%s\n", m->name.c_str());
    for (size_t i = 0; i < count; ++i)
        if (m->params[i].dir != ParamDir::In) std::printf("  %s = %s\n", m->params[i].name.c_str(), text_of(values[i]).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: com-client PROGID|{CLSID} MEMBER [ARG...] [-- MEMBER [ARG...]]...\n");
        return 1;
    }
    ComPtr<IDispatch> object;
    if (HRESULT hr = create_object(argv[1], object); FAILED(hr)) {
        std::fprintf(stderr, "com-client: %s: cannot create the object: %s\n", argv[1], describe_hresult(hr).c_str());
        return 2;
    }
    std::vector<const char*> words;
    for (int i = 2; i <= argc; ++i) {
        if (i < argc && std::string(argv[i]) != "--") {
            words.push_back(argv[i]);
            continue;
        }
        if (words.empty()) continue;
        if (int status = call(*object, words); status != 0) return status;
        words.clear();
    }
    return 0;
}
