#include "automation/model_class.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/special_members.h"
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

void ModelClass::run_command(MemberArgs& args, OnFailure on_failure) {
    int32_t result = -1;
    std::vector<std::string> outputs;
    const std::vector<com::VARIANT*> slots = args.output_slots();
    auto write_back = [&] {
        for (size_t i = 0; i < slots.size(); ++i)
            *slots[i] = com::VARIANT(i < outputs.size() ? to_wide(outputs[i]) : com::BSTR{});
    };
    try {
        std::vector<std::string> inputs;
        for (const com::BSTR& text : args.input_texts()) inputs.push_back(to_ansi(text));
        result = connected_driver().call_method(args.member().name, inputs, outputs);
    } catch (...) {
        write_back();
        if (on_failure == OnFailure::Raises) throw;
        args.set_result(com::VARIANT(-1));
        return;
    }
    write_back();
    args.set_result(com::VARIANT(result));
}

void ModelClass::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> values) {
    const CallScope scope(in_call_);
    MemberArgs args(member, values);
    if (member.kind != com::MemberKind::Method) {
        const SpecialProperty& property = *find_special_property(member.name);
        return (member.kind == com::MemberKind::PropertyGet ? property.get : property.put)(*this, args);
    }
    if (const SpecialMember* special = find_special_member(member.name)) return special->run(*this, args);
    run_command(args, descriptor_.members[static_cast<size_t>(member.position - 1)].on_failure);
}

}  // namespace korvel::automation
