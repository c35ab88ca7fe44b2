/*
 * Carries the member calls of one automation object to the driver of its printer. A published call
 * enters at invoke_member, which takes the busy flag and picks a property, a built-in member or
 * run_command; run_command gets the parameter layout from plan_of and calls the driver by member
 * name. A private call either sets the silence bound or goes back through invoke_member. Until
 * new_driver has put a driver in place, connected_driver throws.
 */
#include "automation/model_class.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/builtin_members.h"
#include "automation/family_members.h"
#include "automation/text_conversion.h"
#include "opos/status_interface/printer_status_interface.h"

namespace korvel::automation {

namespace {

// Marks the object busy for one call; a second call meanwhile is refused.
class CallScope {
public:
    explicit CallScope(std::atomic<bool>& busy) : busy_(busy) {
        // Test and set are one atomic step, so of two threads only one gets in. The throw leaves
        // the constructor, so no destructor runs and the flag of the call in progress stays set.
        if (busy_.exchange(true))
            throw std::runtime_error("Another call of this object is in progress; calls of one object do not nest.");
    }
    ~CallScope() { busy_ = false; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    std::atomic<bool>& busy_;
};

}  // namespace

ModelClass::ModelClass(const ClassDescriptor& descriptor, DriverMaker make_driver, const com::ClassInfo& cls,
                       com::IUnknown* outer)
    : AutoObject(cls, outer),
      descriptor_(descriptor),
      member_rows_(automation::member_rows(descriptor)),
      make_driver_(make_driver) {}

ModelClass::~ModelClass() {
    try {
        drop_driver();
    } catch (...) {
        // the port closes with the driver in any case
    }
}

void ModelClass::drop_driver() {
    if (!driver_) return;
    if (driver_->SERIAL_CONNECTION->Active()) driver_->SERIAL_CONNECTION->Close();
    // The field is empty before the old driver (and with it its link) is freed.
    std::unique_ptr<engine::TemplateDriver> old = std::move(driver_);
}

engine::TemplateDriver& ModelClass::connected_driver() const {
    if (!driver_) throw std::runtime_error("No printer connection: call an INIT member first.");
    return *driver_;
}

engine::TemplateDriver& ModelClass::new_driver(int32_t port, int32_t baudrate) {
    drop_driver();
    // The old driver is gone by now, so if the maker throws, the object is left without one.
    driver_ = make_driver_(port, baudrate);
    bound_silence(*driver_->SERIAL_CONNECTION);
    return *driver_;
}

void ModelClass::bound_silence(link::TConnector& link) const { link.silent_after_ms = silent_after_ms_; }

// The first matching spelling that states a direction wins; one that only renames is skipped, so
// it cannot hide a later one.
Declared ModelClass::declared(std::string_view member, std::string_view param) const {
    for (const Spelling& s : descriptor_.spellings)
        if (s.declared != Declared::AsRow && applies_to(s, member) && s.interface_name == param) return s.declared;
    return Declared::AsRow;
}

// The driver's inputs and its outputs' client parameters, in parameter order; an output declared
// [in] has no client parameter, an input declared [in, out] is only read.
const ModelClass::CommandPlan& ModelClass::plan_of(const com::MemberInfo& member) {
    // Sized once and never again, so the references handed out stay valid.
    if (plans_.empty()) plans_.resize(member_rows_.size());
    std::optional<CommandPlan>& plan = plans_[static_cast<size_t>(member.position - 1)];
    if (plan) return *plan;
    plan.emplace();
    // Example: A [in], B [in, out], C [in, out] declared InOut and D declared In give inputs {0,
    // 2} and outputs {1, none}. The empty entry for D keeps later driver outputs in step.
    for (size_t i = 0; i < member.params.size(); ++i) {
        const com::ParamInfo& param = member.params[i];
        if (param.dir != com::ParamDir::In && param.dir != com::ParamDir::InOut) continue;
        const Declared direction = declared(member.name, param.name);
        if (direction == Declared::In)
            plan->outputs.emplace_back();
        else if (param.dir == com::ParamDir::InOut && direction != Declared::InOut)
            plan->outputs.emplace_back(i);
        else
            plan->inputs.push_back(i);
    }
    return *plan;
}

void ModelClass::run_command(MemberArgs& args, OnFailure on_failure) {
    const CommandPlan& plan = plan_of(args.member());
    std::vector<std::string> outputs;
    // Outputs the driver did not deliver become empty texts, so the client never keeps its old
    // text there.
    auto write_back = [&] {
        for (size_t i = 0; i < plan.outputs.size(); ++i)
            if (plan.outputs[i])
                args.value(*plan.outputs[i]) = com::VARIANT(i < outputs.size() ? to_wide(outputs[i]) : com::BSTR{});
    };
    auto fail = [&] {
        write_back();
        if (on_failure == OnFailure::MinusOne || on_failure == OnFailure::MinusOneRaises)
            args.set_result(com::VARIANT(-1));
    };
    // Without a driver a member that answers -1 needs no exception; the others raise below.
    if (!driver_ && on_failure == OnFailure::MinusOne) return fail();
    int32_t result = -1;
    try {
        std::vector<std::string> inputs;
        inputs.reserve(plan.inputs.size());
        for (const size_t i : plan.inputs) inputs.push_back(to_ansi(args.value(i).bstr()));
        result = connected_driver().call_method(args.member().name, inputs, outputs);
    } catch (...) {
        // Runs before the rethrow, so the outputs are filled even when the call raises.
        fail();
        if (on_failure != OnFailure::MinusOne) throw;
        return;
    }
    write_back();
    args.set_result(com::VARIANT(result));
}

void ModelClass::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> values) {
    // Held until the member returns, printer wait included.
    const CallScope scope(in_call_);
    MemberArgs args(member, values);
    if (member.kind != com::MemberKind::Method) {
        const BuiltinProperty& property = *find_builtin_property(member.name);
        return (member.kind == com::MemberKind::PropertyGet ? property.get : property.put)(*this, args);
    }
    if (const BuiltinMember* builtin = find_builtin_member(member.name)) return builtin->run(*this, args);
    // Positions count from 1: the member at position 3 has row 2.
    run_command(args, member_rows_[static_cast<size_t>(member.position - 1)].on_failure);
}

void ModelClass::invoke_private_member(const com::MemberInfo& member, std::span<com::VARIANT> values) {
    if (member.dispid == printer_status::kSilentAfterDispid) {
        // Only this branch takes the scope itself; the twin below gets it inside invoke_member,
        // and a second one here would refuse that call.
        const CallScope scope(in_call_);
        const int32_t ms = values[0].i4();
        // Checked before the cast, which would turn -1 into 4294967295.
        if (ms < 0) throw com::ComError(com::E_INVALIDARG, "SILENT_AFTER: the milliseconds cannot be negative");
        silent_after_ms_ = static_cast<uint32_t>(ms);
        // Reaches the open link at once; later drivers get the bound in new_driver.
        if (driver_) bound_silence(*driver_->SERIAL_CONNECTION);
        return;
    }
    const com::MemberInfo& published = *type_info()->by_position(member.position);
    printer_status::run_twin(
        member, published, values, [&](std::span<com::VARIANT> args) { invoke_member(published, args); },
        [&] {
            return printer_status::AnswerStatus{
                printer_status::pack_status_bits(
                    [&](int byte, int bit) { return driver_ && driver_->GET_BIT_STATE(byte, bit); }),
                driver_ && driver_->answer_lost(), driver_ && driver_->answer_heard()};
        });
}

}  // namespace korvel::automation
