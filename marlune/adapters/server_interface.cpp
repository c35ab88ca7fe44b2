#include "marlune/adapters/server_interface.h"

#include <algorithm>

#include "platform/com/activation.h"
#include "platform/com/private_interfaces.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"

namespace korvel::marlune {

const std::u16string& MemberAnswer::output(std::string_view name, int offset) const {
    size_t index = 0;
    for (const com::ParamInfo& p : member->params) {
        if (p.dir != com::ParamDir::InOut) continue;
        if (p.name == name) {
            size_t wanted = index + static_cast<size_t>(offset);
            if (offset < 0 || wanted >= outputs.size()) break;
            return outputs[wanted];
        }
        ++index;
    }
    throw std::logic_error(member->name + " has no output " + std::string(name) + " (+" + std::to_string(offset) + ")");
}

com::HRESULT ServerInterface::create() {
    com::register_private_interface(printer_status_contract());
    void* created = nullptr;
    com::HRESULT hr = com::E_FAIL;
    {
        const com::SharedConnectionScope shared(connection_);
        hr = com::CoCreateInstance(contract_.clsid, nullptr, com::CLSCTX_ALL, contract_.iid, &created);
    }
    // The object held so far goes only now, so that a server started for it does not end in between.
    status_.reset();
    object_ = com::SUCCEEDED(hr) ? com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(created))
                                 : com::ComPtr<com::IDispatch>();
    if (hr == com::RPC_E_TIMEOUT || hr == com::RPC_E_CALL_CANCELED) connection_.reset();
    void* status = nullptr;
    if (object_ && com::SUCCEEDED(object_->QueryInterface(printer_status_contract().iid(), &status)))
        status_ = com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(status));
    if (com::SUCCEEDED(hr)) lost_.clear();
    return hr;
}

std::optional<StatusBytes> ServerInterface::status_bytes() {
    if (!object_) throw ServerCallFailed(com::E_POINTER, "GET_STATUS_BYTES: no server object");
    if (!status_) return std::nullopt;
    StatusBytes bytes{};
    std::vector<com::VARIANT> args;
    for (uint8_t& byte : bytes) args.push_back(com::VARIANT::by_ref(com::VT_UI1, &byte));
    com::ErrorInfo error;
    const com::MemberInfo& member = printer_status_contract().members().front();
    if (com::HRESULT hr = status_->call(member.position, args, nullptr, &error); com::FAILED(hr))
        failed(hr, "GET_STATUS_BYTES: " + rtl::utf16_to_utf8(error.description));
    return bytes;
}

bool ServerInterface::answer_lost() {
    if (!object_) throw ServerCallFailed(com::E_POINTER, "GET_ANSWER_LOST: no server object");
    if (!status_) return false;
    com::VARIANT_BOOL lost = 0;
    std::vector<com::VARIANT> args{com::VARIANT::by_ref(com::VT_BOOL, &lost)};
    com::ErrorInfo error;
    const com::MemberInfo& member = printer_status_contract().members().at(1);
    if (com::HRESULT hr = status_->call(member.position, args, nullptr, &error); com::FAILED(hr))
        failed(hr, "GET_ANSWER_LOST: " + rtl::utf16_to_utf8(error.description));
    return lost != 0;
}

void ServerInterface::failed(com::HRESULT hr, const std::string& why) {
    // A call that a Close ended is no sign of the server.
    if ((hr == com::RPC_E_DISCONNECTED || hr == com::RPC_E_CALL_FAILED) && !rtl::stop_requested() && lost_.empty())
        lost_ = "the printer server " + std::string(contract_.server_program) + " went away (" + why + ")";
    throw ServerCallFailed(hr, why);
}

MemberAnswer ServerInterface::call(std::string_view name, std::vector<com::VARIANT> inputs,
                                   std::vector<std::u16string> in_outs) {
    const com::MemberInfo& member = contract_.member(name);
    if (!object_) throw ServerCallFailed(com::E_POINTER, std::string(name) + ": no server object");

    MemberAnswer answer;
    answer.member = &member;
    answer.outputs = std::move(in_outs);
    answer.outputs.resize(
        static_cast<size_t>(std::count_if(member.params.begin(), member.params.end(),
                                          [](const com::ParamInfo& p) { return p.dir == com::ParamDir::InOut; })));
    std::vector<com::VARIANT> args;
    auto input = inputs.begin();
    auto output = answer.outputs.begin();
    for (const com::ParamInfo& p : member.params) {
        if (p.dir == com::ParamDir::InOut) args.push_back(com::VARIANT::by_ref(&*output++));
        if (p.dir != com::ParamDir::In) continue;
        if (input == inputs.end()) throw std::logic_error(std::string(name) + ": too few inputs");
        args.push_back(*input++);
    }
    if (input != inputs.end()) throw std::logic_error(std::string(name) + ": too many inputs");

    com::VARIANT result;
    com::ErrorInfo error;
    com::HRESULT hr = object_->call(member.position, args, &result, &error);
    if (com::FAILED(hr)) failed(hr, std::string(name) + ": " + rtl::utf16_to_utf8(error.description));
    try {
        const com::ParamInfo* ret = member.retval();
        if (ret && ret->type == com::VT_I4) answer.Result = result.i4();
        if (ret && ret->type == com::VT_BOOL) answer.flag = result.boolean();
        if (ret && ret->type == com::VT_BSTR) answer.text = result.bstr();
    } catch (const com::ComError& e) {
        throw ServerCallFailed(e.hr(), std::string(name) + ": unexpected result type");
    }
    return answer;
}

}  // namespace korvel::marlune
