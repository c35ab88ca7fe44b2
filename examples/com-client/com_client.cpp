// A small scripting host: creates one automation object and calls members on it (usage below).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/hresult_text.h"
#include "platform/rtl/codepage.h"

using namespace korvel;
using namespace korvel::com;

namespace {

// Goes to standard output when asked for and to standard error after a usage mistake. The exit
// codes listed here must stay in step with Status.
constexpr const char* kUsage =
    "Usage: com-client PROGID|{CLSID} MEMBER [ARG...] [-- MEMBER [ARG...]]...\n"
    "Creates one automation object and calls its members in turn.\n"
    "\n"
    "Each ARG is text, converted to the type of its parameter. In-out and out parameters take the\n"
    "text as their value on entry and may be left off at the end of the list (they start empty).\n"
    "For each call one line \"MEMBER = result\" (or \"MEMBER\" when it has no result) goes to\n"
    "standard output, then one line \"  PARAM = value\" per in-out or out parameter. A call whose\n"
    "HRESULT fails stops the run: its code, name and text and the description go to standard error.\n"
    "\n"
    "Exit status:\n"
    "  0  every call succeeded\n"
    "  1  a call failed: its HRESULT failed, or the member answered a negative result (a printer\n"
    "     member's failure code); the calls after a negative result still run\n"
    "  2  usage: an unknown option or member, a missing or extra argument\n"
    "  3  the object could not be created\n"
    "\n"
    "  --help, -h   print this text, then end\n";

// These values are the process exit codes that scripts see, so they must not be renumbered.
enum Status { kDone = 0, kCallFailed = 1, kUsageError = 2, kNotCreated = 3 };

// How a call ended: only a failure result lets the run go on.
enum class Outcome { Succeeded, FailureResult, Failed, Unusable };

// The failure code of a member with an integer result (0 success, negative failure).
bool is_failure_code(const VARIANT& v) { return (v.vt() == VT_I4 || v.vt() == VT_INT) && v.i4() < 0; }

// Booleans are answered before the conversion, so their text does not depend on it. A value that
// cannot become text shows as "?" and does not fail the call.
std::string text_of(const VARIANT& v) {
    if (v.vt() == VT_BOOL) return v.boolean() ? "True" : "False";
    VARIANT t;
    if (FAILED(change_type(v, VT_BSTR, t))) return "?";
    return rtl::utf16_to_utf8(t.bstr());
}

// DISP_E_EXCEPTION only says that the member raised an error; the code worth showing is then in
// the error's scode.
void report(const char* member, HRESULT hr, const ErrorInfo& e) {
    HRESULT code = hr == DISP_E_EXCEPTION ? e.scode : hr;
    const std::string description = rtl::utf16_to_utf8(e.description);
    std::fprintf(stderr, "com-client: %s: %s%s%s\n", member, describe_hresult(code).c_str(),
                 description.empty() ? "" : ": ", description.c_str());
}

// Needs at least one word, the member name; with none, words[0] and the size minus one below would
// both be invalid.
Outcome call(IDispatch& object, const std::vector<const char*>& words) {
    const char* name = words[0];
    const MemberInfo* m = object.type_info()->by_name(name);
    if (!m) {
        std::fprintf(stderr, "com-client: %s: no such member\n", name);
        return Outcome::Unusable;
    }
    const size_t given = words.size() - 1, count = m->arg_count();
    if (given > count) {
        std::fprintf(stderr, "com-client: %s takes %zu arguments\n", m->name.c_str(), count);
        return Outcome::Unusable;
    }
    // Sized once and never grown, because args holds references into values and a reallocation
    // would leave them dangling.
    std::vector<VARIANT> values(count), args(count);
    for (size_t i = 0; i < count; ++i) {
        const ParamInfo& p = m->params[i];
        if (i < given) {
            // Passed as text whatever the parameter's type; the conversion is left to the call.
            values[i] = VARIANT(rtl::utf8_to_utf16(words[i + 1]));
        } else if (p.dir == ParamDir::In) {
            // Arguments are positional, so only trailing out and in-out parameters can be left
            // off; an In parameter behind them still needs its word.
            std::fprintf(stderr, "com-client: %s: argument %s is missing\n", m->name.c_str(), p.name.c_str());
            return Outcome::Unusable;
        }
        args[i] = p.dir == ParamDir::In ? values[i] : VARIANT::by_ref(&values[i]);
    }
    VARIANT result;
    ErrorInfo error;
    HRESULT hr = object.Invoke(m->dispid, args, &result, &error);
    if (FAILED(hr)) {
        report(m->name.c_str(), hr, error);
        return Outcome::Failed;
    }
    if (m->retval())
        std::printf("%s = %s\n", m->name.c_str(), text_of(result).c_str());
    else
        std::printf("%s\n", m->name.c_str());
    // Read from values, not args: the member wrote its outputs through the references.
    for (size_t i = 0; i < count; ++i)
        if (m->params[i].dir != ParamDir::In) std::printf("  %s = %s\n", m->params[i].name.c_str(), text_of(values[i]).c_str());
    // Piped output is buffered, so without this a reader would see the lines late and out of order
    // with standard error.
    std::fflush(stdout);
    // A negative integer such as -10511 is printed like any result and only then counted as a
    // failure; a member without a result cannot fail this way.
    return m->retval() && is_failure_code(result) ? Outcome::FailureResult : Outcome::Succeeded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return kDone;
    }
    if (argc > 1 && argv[1][0] == '-') {
        std::fprintf(stderr, "com-client: unknown argument %s\n%s", argv[1], kUsage);
        return kUsageError;
    }
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    ComPtr<IDispatch> object;
    if (HRESULT hr = create_object(argv[1], object); FAILED(hr)) {
        std::fprintf(stderr, "com-client: %s: cannot create the object: %s\n", argv[1], describe_hresult(hr).c_str());
        return kNotCreated;
    }
    // Once set to kCallFailed it stays so, even when later calls succeed.
    Status status = kDone;
    std::vector<const char*> words;
    // Runs one step past the last argument so that the end closes the final group as "--" does:
    // with "PROGID A 1 -- B" argc is 6, A is called at i = 4 and B at i = 6. Testing i < argc
    // first keeps the null argv[argc] out of std::string.
    for (int i = 2; i <= argc; ++i) {
        if (i < argc && std::string(argv[i]) != "--") {
            words.push_back(argv[i]);
            continue;
        }
        // Repeated separators leave an empty group, which call() could not take.
        if (words.empty()) continue;
        switch (call(*object, words)) {
        case Outcome::Succeeded: break;
        case Outcome::FailureResult: status = kCallFailed; break;
        // A failed HRESULT or a usage mistake ends the run at once, and its code replaces any
        // status kept from earlier calls.
        case Outcome::Failed: return kCallFailed;
        case Outcome::Unusable: return kUsageError;
        }
        words.clear();
    }
    return status;
}
