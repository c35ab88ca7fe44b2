// Every application method of the interface table, through the installed C++ class and the C
// functions, against a service object that records what reaches it: the arguments in order,
// the outputs back, the result back; refusals (closed, bad text, NULL) reach nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "fixture/service_environment.h"
#include "fixture/test_service.h"
#include "korvel/opos/fiscal_printer.h"
#include "korvel/opos/fiscal_printer_control.h"
#include "platform/opos/fiscal_printer_members.h"

namespace korvel::opos {
namespace {

// Runs the rows of control_interface_rows.inc twice over, on a FiscalPrinterControl and on a C
// handle. Values supplies arguments derived from a parameter's position, checks how they are asked
// for against the table, and afterwards rebuilds the call text and outputs that the recording
// service should have produced. That call text is read back as ServiceObjectDescription, so an
// empty description means that the call was stopped before the service. Separate tests cover NULL
// pointers, properties, opening and the version, and the last two use Gate to hold a claim inside
// the service while other threads use the same handle.
constexpr char kDevice[] = "RecordingPrinter";
// A bound on waits for things that do happen; reaching it fails the test, it never passes one.
constexpr int kPatienceMs = 30000;

// The variable exists for its initializer, which registers the environment before the tests run.
// GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(
    new testing::ServiceEnvironment({{std::string(kDevice), testing::kRecordingServiceProgId}}));

// A row whose name the table lacks throws with that name, instead of a null pointer being
// dereferenced.
const Member& member(std::string_view name) {
    const Member* m = find_member(name);
    if (!m) throw std::invalid_argument("not in the table: " + std::string(name));
    return *m;
}

// The arguments of one call, each position with a value of its own, checked against the type
// and direction the table gives that position.
class Values {
public:
    // Position 2 gets the long 12 and the text "t2é", so two swapped arguments show in the
    // recorded call. c_out_ starts as nulls so that collect can tell whether a C function stored a
    // text.
    explicit Values(const Member& m)
        : m_(m), longs_(m.params.size()), texts_(m.params.size()), c_out_(m.params.size(), nullptr) {
        for (size_t i = 0; i < m.params.size(); ++i) {
            longs_[i] = static_cast<int32_t>(10 + i);
            texts_[i] = "t" + std::to_string(i) + "\xc3\xa9";  // "é" travels as UTF-8
        }
    }
    // Texts that C functions stored in c_out_ belong to this object. Places that were not filled
    // are still null and are passed to korvel_fp_free as well.
    ~Values() {
        for (char* text : c_out_) korvel_fp_free(text);
    }
    // A copy would free the same c_out_ texts a second time.
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;

    // The C++ forms.
    int32_t l(size_t i) { return check(i, ParamType::Long, false), longs_[i]; }
    int64_t c(size_t i) { return check(i, ParamType::Currency, false), currency(i); }
    // Even positions give true and odd ones false, the rule that expected_call repeats as 1 and 0.
    bool b(size_t i) { return check(i, ParamType::Boolean, false), i % 2 == 0; }
    std::string_view s(size_t i) { return check(i, ParamType::Text, false), texts_[i]; }
    int32_t& ref_l(size_t i) { return check(i, ParamType::Long, true), longs_[i]; }
    std::string& ref_s(size_t i) { return check(i, ParamType::Text, true), texts_[i]; }
    // The C forms: a text as a pointer (the input of an in/out text too), a Boolean as 0 or 1, an
    // output text as the place for a new text, an output that is not read on entry.
    const char* cs(size_t i) { return checked_.insert(i), texts_[i].c_str(); }
    int cb(size_t i) { return b(i) ? 1 : 0; }
    int32_t* in_out_l(size_t i) { return &ref_l(i); }
    // Marks the position as output-only, so expected_call wants 0 there although longs_[i] still
    // holds 10 + i. An entry value that leaks through to the service therefore fails the
    // comparison.
    int32_t* out_l(size_t i) {
        out_only_.insert(i);
        return &ref_l(i);
    }
    // ref_s is called just for its check against the table. The returned text lands in c_out_[i],
    // while the text going in is passed separately through cs(i).
    char** in_out_s(size_t i) { return ref_s(i), &c_out_[i]; }
    char** out_s(size_t i) {
        out_only_.insert(i);
        return ref_s(i), &c_out_[i];
    }

    // What the service object records for these values.
    std::string expected_call() const {
        // Built from positions, not from longs_ and texts_, because the call has overwritten its
        // outputs there by the time this is compared. A long, an input text and a Boolean give
        // "(10|t1é|1)" after the method's name.
        std::string call = std::string(m_.name) + "(";
        for (size_t i = 0; i < m_.params.size(); ++i) {
            if (i) call += "|";
            const bool empty = out_only_.count(i) != 0;
            switch (m_.params[i].standard.type) {
                case ParamType::Long: call += std::to_string(empty ? 0 : 10 + i); break;
                case ParamType::Currency: call += std::to_string(currency(i)); break;
                case ParamType::Boolean: call += i % 2 == 0 ? "1" : "0"; break;
                case ParamType::Text: call += empty ? "" : "t" + std::to_string(i) + "\xc3\xa9"; break;
                case ParamType::Dispatch: break;
            }
        }
        return call + ")";
    }
    // The outputs as they came back, and as the service object makes them.
    std::vector<std::string> outputs() const { return collect(false); }
    std::vector<std::string> expected_outputs() const { return collect(true); }

    // checked_ is a set, so an in/out text asked for through both cs and in_out_s counts as one
    // parameter, and the count can be compared with the size of the table's list.
    size_t checked() const { return checked_.size(); }
    // Marks every output as not read on entry: the C++ forms of the output-only parameters.
    void outputs_only(const Member& m) {
        // ref_l and ref_s do not touch out_only_, unlike out_l and out_s. Without this step the
        // expectations for a C++ call would contain entry values for its output parameters.
        for (size_t i = 0; i < m.params.size(); ++i)
            if (m.params[i].public_out) out_only_.insert(i);
    }
    // Only the argument passed changes; expected_call and expected_outputs still describe the
    // regular value.
    void poison_text(size_t i, std::string bad) { texts_[i] = std::move(bad); }
    // In/out texts are passed over; a method without a pure input text gives nullopt, and the bad
    // text cases are then left out for it.
    std::optional<size_t> first_text_in() const {
        for (size_t i = 0; i < m_.params.size(); ++i)
            if (m_.params[i].standard.type == ParamType::Text && m_.params[i].standard.dir == Direction::In) return i;
        return std::nullopt;
    }

private:
    // Position 0 gives 10005 and position 2 gives 30005, far from the 10 + i of a long, so the two
    // types cannot be mistaken for each other in the recorded call.
    static int64_t currency(size_t i) { return static_cast<int64_t>(i + 1) * 10000 + 5; }

    // ASSERT_LT returns from the function it stands in, which must therefore return void. That is
    // why the accessors join this check to their value with a comma. A type or direction that
    // differs from the table fails the test but does not stop it.
    void check(size_t i, ParamType type, bool by_reference) {
        ASSERT_LT(i, m_.params.size()) << m_.name;
        const ParamForm& p = m_.params[i].standard;
        EXPECT_EQ(p.type, type) << m_.name << " parameter " << i;
        EXPECT_EQ(p.dir != Direction::In, by_reference) << m_.name << " parameter " << i;
        checked_.insert(i);
    }

    // One walk makes both lists, so they have the same length and order, one entry for each
    // parameter that is not a pure input.
    std::vector<std::string> collect(bool expected) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < m_.params.size(); ++i) {
            const ParamForm& p = m_.params[i].standard;
            if (p.dir == Direction::In) continue;
            const bool empty = out_only_.count(i) != 0;
            // The service adds 100 to a long and puts a text in angle brackets. In/out position 2
            // should come back as 112 or "<t2é>", an output-only one as 100 or "<>".
            if (p.type == ParamType::Long)
                found.push_back(std::to_string(expected ? (empty ? 0 : 10 + i) + 100 : longs_[i]));
            else if (expected)
                found.push_back("<" + (empty ? std::string() : "t" + std::to_string(i) + "\xc3\xa9") + ">");
            else
                found.push_back(c_out_[i] ? std::string(c_out_[i]) : texts_[i]);
        }
        return found;
    }

    // A reference, so the Member must outlive this object.
    const Member& m_;
    // The vectors get their size in the constructor and are not resized later, which keeps the
    // pointers and references handed to a call valid.
    std::vector<int32_t> longs_;
    std::vector<std::string> texts_;
    std::vector<char*> c_out_;
    std::set<size_t> out_only_;
    std::set<size_t> checked_;
};

// One row of the table: the same method called through the C++ class and through the C function,
// both drawing their arguments from a Values by position.
struct Method {
    const char* name;
    std::function<int32_t(FiscalPrinterControl&, Values&)> cpp;
    std::function<int32_t(korvel_fp*, Values&)> c;
};

// GoogleTest finds this overload by argument lookup and names the row in its messages; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const Method& method, std::ostream* os) { *os << method.name; }

using P = FiscalPrinterControl;
using V = Values;

// Built on the first call, so the list is ready whenever the suite asks for it, regardless of the
// order in which static objects are initialized.
const std::vector<Method>& methods() {
    static const std::vector<Method> all{
#include "control_interface_rows.inc"
    };
    return all;
}

// A text property of an open handle, as a C program reads it.
std::string c_text(korvel_fp* fp, const char* name) {
    char* value = nullptr;
    EXPECT_EQ(korvel_fp_get_text(fp, name, &value), 0) << name;
    // Copied before the library's text is freed. "(null)" keeps a missing text distinct from an
    // empty one, which the tests use to mean that nothing was recorded.
    std::string text = value ? value : "(null)";
    korvel_fp_free(value);
    return text;
}

// The last failure's code and text.
std::pair<int32_t, std::string> c_last_error(korvel_fp* fp) {
    int32_t result = -1;
    char* text = nullptr;
    EXPECT_EQ(korvel_fp_last_error(fp, &result, &text), 0);
    std::pair<int32_t, std::string> error{result, text ? text : "(null)"};
    korvel_fp_free(text);
    return error;
}

std::pair<int32_t, std::string> last_error(const FiscalPrinterControl& printer) {
    std::pair<int32_t, std::string> error;
    EXPECT_EQ(printer.LastError(error.first, error.second), 0);
    return error;
}

// The caller has to pass the handle to korvel_fp_destroy.
korvel_fp* created() {
    korvel_fp* fp = nullptr;
    EXPECT_EQ(korvel_fp_create(&fp), 0);
    return fp;
}

std::string description(FiscalPrinterControl& printer) {
    std::string text;
    EXPECT_EQ(printer.GetText("ServiceObjectDescription", text), 0);
    return text;
}

class ControlInterfaces : public ::testing::TestWithParam<Method> {};

// The service answers with the method's own dispid, so a call routed to the wrong method fails on
// the result as well as on the recorded name.
TEST_P(ControlInterfaces, TheCallReachesTheServiceObjectAndItsOutputsComeBack) {
    const Method& method = GetParam();
    const Member& m = member(method.name);
    {
        FiscalPrinterControl printer;
        ASSERT_EQ(printer.Open(kDevice), 0) << last_error(printer).second;
        Values v(m);
        v.outputs_only(m);
        EXPECT_EQ(method.cpp(printer, v), m.dispid);
        EXPECT_EQ(v.checked(), m.params.size()) << "every parameter passed";
        EXPECT_EQ(description(printer), v.expected_call());
        EXPECT_EQ(v.outputs(), v.expected_outputs());
        // The non-zero answer is kept as the last error. The description was read in between, so
        // this also shows that a successful read leaves that error in place.
        EXPECT_EQ(last_error(printer), std::make_pair(m.dispid, std::string(m.name) + " answered " + std::to_string(m.dispid)));
        EXPECT_EQ(printer.Close(), 0);
    }
    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0) << c_last_error(fp).second;
    Values v(m);
    EXPECT_EQ(method.c(fp, v), m.dispid);
    EXPECT_EQ(c_text(fp, "ServiceObjectDescription"), v.expected_call());
    // The description was read after the method call, so output texts that lived in a buffer
    // reused by the handle would have changed by now.
    EXPECT_EQ(v.outputs(), v.expected_outputs()) << "kept after the handle's next call";
    korvel_fp_destroy(fp);
}

TEST_P(ControlInterfaces, BeforeOpenTheAnswerIs101WithTheReason) {
    const Member& m = member(GetParam().name);
    FiscalPrinterControl printer;
    Values cpp(m);
    EXPECT_EQ(GetParam().cpp(printer, cpp), 101);
    EXPECT_EQ(last_error(printer), std::make_pair(101, std::string(m.name) + ": the device is not open"));
    korvel_fp* fp = created();
    Values c(m);
    EXPECT_EQ(GetParam().c(fp, c), 101);
    EXPECT_EQ(c_last_error(fp), std::make_pair(101, std::string(m.name) + ": the device is not open"));
    korvel_fp_destroy(fp);
}

// A text that is not UTF-8, or is longer than the control object passes on, refuses the call
// before it reaches the service object, naming the parameter; so does a NULL handle and, in C, a
// NULL text.
TEST_P(ControlInterfaces, BadInputReachesNothing) {
    const Member& m = member(GetParam().name);
    {
        Values v(m);
        // Comes before the early return below, so methods without an input text are tested with a
        // NULL handle too.
        EXPECT_EQ(GetParam().c(nullptr, v), 106) << "a NULL handle";
    }
    const std::optional<size_t> text = Values(m).first_text_in();
    if (!text) return;
    const std::string why = std::string(m.name) + ": " + public_param_name(m.params[*text]) +
                            " is not UTF-8 text of at most 65536 bytes";
    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    FiscalPrinterControl printer;
    ASSERT_EQ(printer.Open(kDevice), 0);
    // The byte ff cannot occur in UTF-8, c0 af is an overlong form of "/", and 65537 bytes is one
    // more than the limit.
    for (const std::string& bad : {std::string("bad \xff text"), std::string("\xc0\xaf"), std::string(65537, 'x')}) {
        // Fresh values for each bad text, so nothing a former call wrote or marked is carried
        // over.
        Values cpp(m), c(m);
        cpp.poison_text(*text, bad);
        c.poison_text(*text, bad);
        EXPECT_EQ(GetParam().cpp(printer, cpp), 106);
        EXPECT_EQ(last_error(printer), std::make_pair(106, why));
        EXPECT_EQ(GetParam().c(fp, c), 106);
        EXPECT_EQ(c_last_error(fp), std::make_pair(106, why));
    }
    EXPECT_EQ(description(printer), "") << "nothing reached the service object";
    EXPECT_EQ(c_text(fp, "ServiceObjectDescription"), "");
    korvel_fp_destroy(fp);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlInterfaces, ::testing::ValuesIn(methods()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlInterfacesC, NullPointersAreRefusedByName) {
    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    // The calls are stored unrun and made one at a time in the loop, since each refusal must be
    // read from the handle before the next one replaces it.
    const std::vector<std::pair<std::function<int32_t()>, std::string>> refusals{
        {[&] { return korvel_fp_print_rec_message(fp, nullptr); }, "message is NULL"},
        {[&] { return korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, nullptr); }, "unit_name is NULL"},
        {[&] { return korvel_fp_get_date(fp, nullptr); }, "date is NULL"},
        {[&] { return korvel_fp_direct_io(fp, 1, nullptr, "x", nullptr); }, "data is NULL"},
        {[&] { return korvel_fp_get_number(fp, "State", nullptr); }, "value is NULL"},
        {[&] { return korvel_fp_set_text(fp, "CheckHealthText", nullptr); }, "value is NULL"},
    };
    for (const auto& [call, why] : refusals) {
        EXPECT_EQ(call(), 106) << why;
        EXPECT_EQ(c_last_error(fp), std::make_pair(106, why));
    }
    EXPECT_EQ(c_text(fp, "ServiceObjectDescription"), "") << "nothing reached the service object";
    // The error path's own call with a missing pointer keeps the failure it wanted to read.
    ASSERT_EQ(korvel_fp_print_rec_message(fp, nullptr), 106);
    int32_t code = 0;
    char* why = nullptr;
    EXPECT_EQ(korvel_fp_last_error(fp, &code, nullptr), 106);
    EXPECT_EQ(korvel_fp_last_error(fp, nullptr, &why), 106);
    EXPECT_EQ(why, nullptr);
    EXPECT_EQ(c_last_error(fp), std::make_pair(106, std::string("message is NULL")));

    korvel_fp* none = nullptr;
    int32_t value = 7;
    // Starts as a non-null pointer, so finding NULL later proves that the function wrote it. It
    // points at a local variable and must not be freed.
    char* text = reinterpret_cast<char*>(&value);
    EXPECT_EQ(korvel_fp_open(none, kDevice), 106);
    EXPECT_EQ(korvel_fp_close(none), 106);
    EXPECT_EQ(korvel_fp_get_number(none, "State", &value), 106);
    EXPECT_EQ(korvel_fp_get_text(none, "DeviceName", &text), 106);
    EXPECT_EQ(text, nullptr) << "an output text is NULL after a refusal";
    EXPECT_EQ(korvel_fp_last_error(none, &value, &text), 106);
    EXPECT_EQ(korvel_fp_create(nullptr), 106);
    // Neither call has a result to check; the test only requires that they return when given NULL.
    korvel_fp_destroy(none);
    korvel_fp_free(nullptr);
    korvel_fp_destroy(fp);
}

// Properties in both forms: the value only through the out-parameter, the answer a result code,
// a failure with its reason.
TEST(ControlInterfaces, PropertiesAnswerAResultAndGiveTheValueApart) {
    FiscalPrinterControl printer;
    int32_t value = -1;
    std::string text = "untouched";
    // State and ResultCode can be read before Open, whereas PrinterState and DeviceName answer 101
    // until the device is open.
    EXPECT_EQ(printer.GetNumber("State", value), 0);
    EXPECT_EQ(value, 1) << "closed";
    EXPECT_EQ(printer.GetNumber("ResultCode", value), 0);
    EXPECT_EQ(value, 101);
    EXPECT_EQ(printer.GetNumber("PrinterState", value), 101);
    EXPECT_EQ(last_error(printer), std::make_pair(101, std::string("GetNumber PrinterState: the device is not open")));
    EXPECT_EQ(printer.GetText("DeviceName", text), 101);

    ASSERT_EQ(printer.Open(kDevice), 0);
    struct Refusal {
        std::function<int32_t()> call;
        int32_t code;
        std::string why_starts;
    };
    const std::vector<Refusal> refusals{
        {[&] { return printer.GetNumber("NoSuchProperty", value); }, 106, "GetNumber NoSuchProperty: "},
        {[&] { return printer.GetNumber("DeviceName", value); }, 106, "GetNumber DeviceName: "},
        {[&] { return printer.GetText("PrinterState", text); }, 106, "GetText PrinterState: "},
        {[&] { return printer.SetNumber("DeviceName", 1); }, 106, "SetNumber DeviceName: "},
        {[&] { return printer.SetText("CheckHealthText", "\xff"); }, 106, "SetText CheckHealthText: "},
        {[&] { return printer.GetNumber("RemainingFiscalMemory", value); }, 111,
         "GetNumber RemainingFiscalMemory: the service object's GetPropertyNumber failed: "},
    };
    for (const Refusal& r : refusals) {
        // Reset before each call so that a value written by a refused read cannot go unnoticed.
        value = -1;
        EXPECT_EQ(r.call(), r.code) << r.why_starts;
        const auto [code, why] = last_error(printer);
        EXPECT_EQ(code, r.code);
        // rfind from position 0 finds a match only at the very start, so this tests the beginning
        // of the text and leaves the rest open.
        EXPECT_EQ(why.rfind(r.why_starts, 0), 0u) << why;
        EXPECT_EQ(value, -1) << "nothing in the value channel";
    }
    int32_t code = 0;
    // Reads the error left by the last entry of the list above, so RemainingFiscalMemory has to
    // stay last there.
    EXPECT_NE(last_error(printer).second.find("the printer does not answer"), std::string::npos)
        << "the service object's own text";

    EXPECT_EQ(printer.SetNumber("PowerNotify", 1), 0);
    EXPECT_EQ(printer.GetNumber("PowerNotify", value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(printer.SetText("CheckHealthText", "gut \xc3\xa9"), 0);
    EXPECT_EQ(printer.GetText("CheckHealthText", text), 0);
    EXPECT_EQ(text, "gut \xc3\xa9");

    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    EXPECT_EQ(korvel_fp_get_number(fp, "RemainingFiscalMemory", &code), 111);
    EXPECT_EQ(code, 0) << "untouched";
    EXPECT_EQ(c_last_error(fp).first, 111);
    EXPECT_EQ(korvel_fp_set_text(fp, "CheckHealthText", "gut \xc3\xa9"), 0);
    EXPECT_EQ(c_text(fp, "CheckHealthText"), "gut \xc3\xa9");
    korvel_fp_destroy(fp);
}

TEST(ControlInterfaces, OpenSaysWhyItFailed) {
    korvel_fp* fp = created();
    // A name of 256 bytes is one above the limit. The texts are compared as fragments, so the rest
    // of the wording may change.
    const std::vector<std::tuple<std::string, int32_t, std::string>> refusals{
        {"Recording\xffPrinter", 106, "UTF-8"},
        {std::string(256, 'x'), 106, "at most 255 bytes"},
        {"NoSuchPrinter", 109, "no device NoSuchPrinter"},
    };
    for (const auto& [name, code, why] : refusals) {
        EXPECT_EQ(korvel_fp_open(fp, name.c_str()), code);
        const auto [result, text] = c_last_error(fp);
        EXPECT_EQ(result, code);
        EXPECT_NE(text.find(why), std::string::npos) << text;
    }
    EXPECT_EQ(korvel_fp_open(fp, nullptr), 106);
    EXPECT_EQ(korvel_fp_open(fp, kDevice), 0);
    // A second Open is refused but leaves the device open, as the Close that follows still answers
    // 0.
    EXPECT_EQ(korvel_fp_open(fp, kDevice), 106);
    EXPECT_NE(c_last_error(fp).second.find("already open"), std::string::npos);
    EXPECT_EQ(korvel_fp_close(fp), 0);
    EXPECT_EQ(korvel_fp_close(fp), 101);
    EXPECT_EQ(c_last_error(fp), std::make_pair(101, std::string("Close: the device is not open")));
    korvel_fp_destroy(fp);
}

TEST(ControlInterfaces, TheVersionIsTheHeadersVersion) {
    int32_t major = -1, minor = -1, patch = -1;
    EXPECT_EQ(korvel_fp_version(&major, &minor, &patch), 0);
    // The numbers come from the library at run time and the macros from the header at compile
    // time, so a mismatched pair of the two fails here.
    EXPECT_EQ(std::make_tuple(major, minor, patch),
              std::make_tuple(KORVEL_FP_VERSION_MAJOR, KORVEL_FP_VERSION_MINOR, KORVEL_FP_VERSION_PATCH));
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch),
              KORVEL_FP_VERSION_STRING);
    EXPECT_EQ(version(major, minor, patch), 0);
    EXPECT_EQ(major, KORVEL_FP_VERSION_MAJOR);
}

// The recording service's gate (test_service.h): a claim that waits until the test opens it.
class Gate {
public:
    // Two pipes, one for each direction. The variable gives the service the write end of entered_
    // and the read end of release_ as descriptor numbers, such as "6,7", which mean something only
    // inside this process.
    Gate() {
        EXPECT_EQ(::pipe2(entered_, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(release_, O_CLOEXEC), 0);
        ::setenv(testing::kGateVariable, (std::to_string(entered_[1]) + "," + std::to_string(release_[0])).c_str(), 1);
    }
    // Unset first, so a later test does not find descriptor numbers that are already closed.
    ~Gate() {
        ::unsetenv(testing::kGateVariable);
        for (int fd : {entered_[0], entered_[1], release_[0], release_[1]}) ::close(fd);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    // True once a claim waits at the gate.
    bool entered() {
        // Waits for one byte and consumes it, so each arrival is reported once. A timeout or a
        // failed poll gives false.
        pollfd p{entered_[0], POLLIN, 0};
        if (::poll(&p, 1, kPatienceMs) != 1) return false;
        char byte = 0;
        return ::read(entered_[0], &byte, 1) == 1;
    }
    void open() {
        const char byte = 1;
        EXPECT_EQ(::write(release_[1], &byte, 1), 1);
    }

private:
    int entered_[2] = {-1, -1};
    int release_[2] = {-1, -1};
};

// Whether the thread sleeps in a futex (a lock) now, as the kernel shows it.
bool waits_on_a_lock(pid_t thread) {
    // The kernel shows the number of the system call a blocked thread is in, or the word
    // "running", which fails to parse and gives false. The id must be the kernel's thread id, and
    // a wait on some other futex looks the same.
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return (syscall >> number) && number == SYS_futex;
}

// A second call on a handle that is in a call waits for it: the service object sees it only
// after the first has left (it answers -1 to a call that comes while another runs).
TEST(ControlThreads, ASecondCallWaitsForTheCallThatRuns) {
    Gate gate;
    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    int32_t claimed = 0;
    std::thread first([&] { claimed = korvel_fp_claim_device(fp, -1); });
    ASSERT_TRUE(gate.entered());

    // Zero means that the second thread has not started yet. The thread stores its id before its
    // call, so the loop below knows which thread to look up.
    std::atomic<pid_t> second_id{0};
    std::atomic<bool> second_done{false};
    int32_t data = 5, answer = 0;
    char* out = nullptr;
    std::thread second([&] {
        second_id = static_cast<pid_t>(::syscall(SYS_gettid));
        answer = korvel_fp_direct_io(fp, 1, &data, "b", &out);
        second_done = true;
    });
    // Until the second call waits on the handle's lock, or (were there none) has been served.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!second_done && !(second_id && waits_on_a_lock(second_id)) && std::chrono::steady_clock::now() < patience)
        std::this_thread::yield();
    EXPECT_FALSE(second_done) << "served while the claim ran";
    // Must come before the joins: the claim has no time limit, and the second call waits behind
    // it.
    gate.open();
    first.join();
    second.join();
    // These plain variables are written by the two threads and are read here only because the
    // joins have finished.
    EXPECT_EQ(claimed, 202);
    EXPECT_EQ(answer, 209);
    EXPECT_EQ(out ? std::string(out) : "(null)", "<b>");
    EXPECT_EQ(data, 105);
    korvel_fp_free(out);
    korvel_fp_destroy(fp);
}

// While a claim waits for ever, the last error and the reads that need no printer answer at
// once, and Close ends the claim (112), closes the device and leaves the handle free to open it
// again.
TEST(ControlThreads, LastErrorReadsAndCloseDoNotWaitBehindAWaitingClaim) {
    Gate gate;
    korvel_fp* fp = created();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    // Leaves a known error on the handle, so the read during the claim has something definite to
    // find.
    ASSERT_EQ(korvel_fp_print_rec_message(fp, nullptr), 106);
    int32_t claimed = 0;
    std::thread claim([&] { claimed = korvel_fp_claim_device(fp, -1); });
    ASSERT_TRUE(gate.entered());

    // launch::async forces a thread of its own; a deferred task would not run until get().
    auto during_the_wait = std::async(std::launch::async, [&] { return c_last_error(fp); });
    if (during_the_wait.wait_for(std::chrono::milliseconds(kPatienceMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the last error waited behind the claim";
        // Lets the claim finish, so that a blocked reader is reported as a failure and get() below
        // does not hang.
        gate.open();
    }
    EXPECT_EQ(during_the_wait.get(), std::make_pair(106, std::string("message is NULL")));
    auto read = std::async(std::launch::async, [&] { return c_text(fp, "ServiceObjectDescription"); });
    if (read.wait_for(std::chrono::milliseconds(kPatienceMs)) != std::future_status::ready) {
        ADD_FAILURE() << "a read that needs no printer waited behind the claim";
        gate.open();
    }
    EXPECT_EQ(read.get(), "") << "nothing recorded yet";

    auto closed = std::async(std::launch::async, [&] { return korvel_fp_close(fp); });
    if (closed.wait_for(std::chrono::milliseconds(kPatienceMs)) != std::future_status::ready) {
        ADD_FAILURE() << "Close waited behind the claim";
        gate.open();
    }
    EXPECT_EQ(closed.get(), 0);
    claim.join();
    EXPECT_EQ(claimed, 112);
    // The claim's failure is the last error, although Close itself succeeded.
    EXPECT_EQ(c_last_error(fp).first, 112);
    int32_t state = 0;
    EXPECT_EQ(korvel_fp_get_number(fp, "State", &state), 0);
    EXPECT_EQ(state, 1) << "closed";
    EXPECT_EQ(korvel_fp_open(fp, kDevice), 0);
    // On the normal path the gate has not been opened, so the answer 202 shows that a claim with a
    // time limit of 10 gets through without it.
    EXPECT_EQ(korvel_fp_claim_device(fp, 10), 202) << "a claim that does not wait is served as before";
    korvel_fp_destroy(fp);
}

}  // namespace
}  // namespace korvel::opos
