#include "automation/model_class.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/builtin_members.h"
#include "automation/text_conversion.h"

namespace korvel::automation {

namespace {

// Marks the object busy for one call; a second call meanwhile is refused.
class CallScope {
public:
    explicit CallScope(std::atomic<bool>& busy) : busy_(busy) {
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
    : AutoObject(cls, outer), descriptor_(descriptor), make_driver_(make_driver) {}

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
    driver_ = make_driver_(port, baudrate);
    return *driver_;
}

Declared ModelClass::declared(std::string_view member, std::string_view param) const {
    for (const Spelling& s : descriptor_.spellings)
        if (s.declared != Declared::AsRow && applies_to(s, member) && s.interface_name == param) return s.declared;
    return Declared::AsRow;
}

void ModelClass::run_command(MemberArgs& args, OnFailure on_failure) {
    // The driver's inputs by name and its outputs by their client slot, in parameter order; an
    // output declared [in] has no slot, an input declared [in, out] is only read.
    std::vector<std::string_view> input_names;
    std::vector<com::VARIANT*> slots;
    const std::vector<com::VARIANT*> in_out = args.output_slots();
    size_t next_slot = 0;
    for (const com::ParamInfo& param : args.member().params) {
        if (param.dir != com::ParamDir::In && param.dir != com::ParamDir::InOut) continue;
        const Declared direction = declared(args.member().name, param.name);
        com::VARIANT* slot = param.dir == com::ParamDir::InOut ? in_out[next_slot++] : nullptr;
        if (direction == Declared::In)
            slots.push_back(nullptr);
        else if (slot && direction != Declared::InOut)
            slots.push_back(slot);
        else
            input_names.push_back(param.name);
    }
    int32_t result = -1;
    std::vector<std::string> outputs;
    auto write_back = [&] {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]) *slots[i] = com::VARIANT(i < outputs.size() ? to_wide(outputs[i]) : com::BSTR{});
    };
    try {
        std::vector<std::string> inputs;
        for (std::string_view name : input_names) inputs.push_back(to_ansi(args.text(name)));
        result = connected_driver().call_method(args.member().name, inputs, outputs);
    } catch (...) {
        write_back();
        if (on_failure == OnFailure::MinusOne || on_failure == OnFailure::MinusOneRaises)
            args.set_result(com::VARIANT(-1));
        if (on_failure != OnFailure::MinusOne) throw;
        return;
    }
    write_back();
    args.set_result(com::VARIANT(result));
}

void ModelClass::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> values) {
    const CallScope scope(in_call_);
    MemberArgs args(member, values);
    if (member.kind != com::MemberKind::Method) {
        const BuiltinProperty& property = *find_builtin_property(member.name);
        return (member.kind == com::MemberKind::PropertyGet ? property.get : property.put)(*this, args);
    }
    if (const BuiltinMember* builtin = find_builtin_member(member.name)) return builtin->run(*this, args);
    run_command(args, descriptor_.members[static_cast<size_t>(member.position - 1)].on_failure);
}

}  // namespace korvel::automation
