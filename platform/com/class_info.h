#pragma once
// What a class factory knows of its class: the settings that registration writes and the
// function that makes objects. Every factory is multiple-instance: one server process serves
// every object of every class.
#include <functional>
#include <string>

#include "platform/com/typeinfo.h"
#include "platform/com/unknown.h"

namespace korvel::com {

struct ClassInfo {
    const TypeLibrary* library = nullptr;
    const CoclassInfo* coclass = nullptr;
    std::string prog_id;
    std::string version_independent_prog_id;  // written only when set
    std::string threading_model = "Apartment";
    bool aggregatable = false;
    // A new object holding one reference; with an outer object, the object's inner IUnknown.
    std::function<IUnknown*(const ClassInfo& cls, IUnknown* outer)> create;

    const std::string& class_name() const { return coclass->name; }
    const std::string& description() const { return coclass->help; }
    const CLSID& clsid() const { return coclass->clsid; }
};

}  // namespace korvel::com
