/*
 * Describes the twin of a published interface and converts a twin call's arguments between the two
 * layouts. status_interface builds the description, with one more parameter for each method. When
 * a twin runs, published_arguments and return_published work on the same array before and after
 * the published member, and the second undoes the swap of the first, so they belong together in
 * that order.
 */
#include "opos/status_interface/printer_status_interface.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvel::printer_status {

namespace {

struct Twinned {
    std::string_view published;
    com::IID iid;
    bool silence_bound;  // the class serves SILENT_AFTER
};

constexpr Twinned kTwinned[] = {
    {"ICS_BGR_Harvin_KL", com::make_guid("{E41CCD7E-9A8A-4644-B709-A0A0E05DB2B3}"), true},
    {"IPelmora", com::make_guid("{5B0E8D21-4C7A-4F36-9E12-7D3A61C0B8F4}"), false},
};

const Twinned& twinned(std::string_view published_name) {
    for (const Twinned& t : kTwinned)
        if (t.published == published_name) return t;
    throw std::logic_error(std::string(published_name) + " has no private status interface");
}

com::MemberInfo twin_of(const com::MemberInfo& published) {
    com::MemberInfo twin = published;
    if (published.kind != com::MemberKind::Method) return twin;
    // The result is the last parameter, so the status goes just before it; a method without a
    // result gets the status at the end.
    const auto result = published.retval() ? twin.params.end() - 1 : twin.params.end();
    twin.params.insert(result, com::out(std::string(kStatusOutput), kStatusType));
    return twin;
}

}  // namespace

std::unique_ptr<const com::InterfaceInfo> status_interface(std::string_view published_name,
                                                          std::span<const com::MemberInfo> published) {
    const Twinned& t = twinned(published_name);
    std::vector<com::MemberInfo> members;
    members.reserve(published.size() + 1);
    for (const com::MemberInfo& m : published) members.push_back(twin_of(m));
    // Appended after the twins, so their positions stay those of the published members.
    if (t.silence_bound)
        members.push_back(com::member(std::string(kSilentAfter), kSilentAfterDispid, {com::in("Milliseconds", com::VT_I4)}));
    return std::make_unique<const com::InterfaceInfo>("IPrinterStatus", t.iid, std::move(members));
}

namespace detail {

bool has_status_output(const com::MemberInfo& twin, const com::MemberInfo& published) {
    return twin.params.size() == published.params.size() + 1;
}

std::span<com::VARIANT> published_arguments(const com::MemberInfo& published, std::span<com::VARIANT> values) {
    const size_t count = published.arg_count();
    // With one input and a result, count is 1: [TheText, STATUS, Result] becomes [TheText, Result,
    // STATUS], and the published member sees the first two.
    if (published.retval()) std::swap(values[count], values[count + 1]);
    return values.first(published.params.size());
}

void return_published(const com::MemberInfo& published, std::span<com::VARIANT> values, const AnswerStatus& status) {
    const size_t count = published.arg_count();
    if (published.retval()) std::swap(values[count], values[count + 1]);
    // After the swap back, slot count is the status slot whether or not there is a result.
    values[count] = com::VARIANT::currency(status_word(status));
}

}  // namespace detail

}  // namespace korvel::printer_status
