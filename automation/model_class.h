#pragma once
// The frame of every automation class of the template family: one object is one printer
// connection and owns its driver, which owns the link. The class's descriptor gives its members;
// a built-in member runs its steps (builtin_members.h), every other member runs the
// command-member steps over the driver's call by name, converting texts in code page 1251 both
// ways.
//
// No call of an object runs inside another call of the same object: a call that arrives while
// one is in progress (during its printer wait, from any thread) is refused, so an INIT member
// can never free the driver that a waiting member uses. A release during a call frees the driver
// only when the call has returned.
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "automation/class_descriptor.h"
#include "automation/member_args.h"
#include "drivers/engine/template_driver.h"
#include "platform/com/auto_object.h"

namespace korvel::automation {

class ModelClass : public com::AutoObject {
public:
    using DriverMaker = std::unique_ptr<engine::TemplateDriver> (*)(int port, int baudrate);

    const ClassDescriptor& descriptor() const { return descriptor_; }
    // The interface's entries in position order.
    std::span<const MemberRow> member_rows() const { return member_rows_; }
    // Null until the first INIT member.
    engine::TemplateDriver* model_driver() const { return driver_.get(); }
    // The driver; throws when no INIT member has run yet.
    engine::TemplateDriver& connected_driver() const;
    // Closes the port of the driver there is and frees it, then creates the driver for serial
    // port `port` at `baudrate` baud with the link's defaults.
    engine::TemplateDriver& new_driver(int32_t port, int32_t baudrate);
    // The command-member steps: the [in] texts to code page 1251, the driver method of the
    // member's name, every [in, out] text written back in every case, the Integer result.
    void run_command(MemberArgs& args, OnFailure on_failure);

protected:
    ModelClass(const ClassDescriptor& descriptor, DriverMaker make_driver, const com::ClassInfo& cls,
               com::IUnknown* outer);
    ~ModelClass() override;

    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;
    // The members of the private status interface (opos/status_interface): a published member
    // with the status bytes and the lost and heard flags of its answer (all clear without a
    // driver), and SILENT_AFTER.
    void invoke_private_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    // Where a command member's driver call finds its texts, worked out on the member's first call.
    struct CommandPlan {
        std::vector<size_t> inputs;                  // the parameters the driver reads, in order
        std::vector<std::optional<size_t>> outputs;  // per driver output: its client's parameter, if any
    };

    void drop_driver();
    // Gives a driver's link SILENT_AFTER's bound, and with it whether lost answers are repeated.
    void bound_silence(link::TConnector& link) const;
    Declared declared(std::string_view member, std::string_view param) const;
    const CommandPlan& plan_of(const com::MemberInfo& member);

    const ClassDescriptor& descriptor_;
    const std::span<const MemberRow> member_rows_;
    const DriverMaker make_driver_;
    std::atomic<bool> in_call_{false};
    std::unique_ptr<engine::TemplateDriver> driver_;
    uint32_t silent_after_ms_ = 0;  // SILENT_AFTER's bound, given to every driver's link
    std::vector<std::optional<CommandPlan>> plans_;  // by member position
};

// One model's class: the frame with its descriptor and its driver class.
template <class Driver, const ClassDescriptor& (*Descriptor)()>
class ModelClassOf final : public ModelClass {
public:
    ModelClassOf(const com::ClassInfo& cls, com::IUnknown* outer) : ModelClass(Descriptor(), &make, cls, outer) {}
    // The driver, null until the first INIT member (for tests and the benchmark).
    Driver* driver() const { return static_cast<Driver*>(model_driver()); }

private:
    static std::unique_ptr<engine::TemplateDriver> make(int port, int baudrate) {
        return std::make_unique<Driver>(port, baudrate);
    }
};

}  // namespace korvel::automation
