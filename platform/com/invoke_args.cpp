/*
 * Turns a caller's arguments into one value per parameter before a member runs, and carries the
 * results back afterwards. bind_arguments() fills values in parameter order and return_arguments()
 * reads them by the same index, so the member must keep their number and order.
 */
#include "platform/com/invoke_args.h"

namespace korvel::com {

VARIANT empty_of(VARTYPE vt) {
    // A call makes a dozen of these (status bytes, results, flags): the common ones skip the conversion.
    switch (vt) {
        case VT_UI1: case VT_I4: case VT_INT: return VARIANT::integer(vt, 0);
        case VT_BOOL: return VARIANT::boolean(false);
        default: break;
    }
    VARIANT v;
    // A type that cannot be made from an empty VARIANT gives an empty VARIANT, not an error.
    if (FAILED(change_type(VARIANT(), vt, v))) return VARIANT();
    return v;
}

namespace {
// The by-value VARIANT an argument is or points at, without a copy; null for any other argument.
const VARIANT* held_value(const VARIANT& a) {
    if (!a.is_by_ref()) return &a;
    if (a.vt() != (VT_VARIANT | VT_BYREF) || !a.ref()) return nullptr;
    const VARIANT* held = static_cast<const VARIANT*>(a.ref());
    return held->is_by_ref() ? nullptr : held;
}
}  // namespace

HRESULT bind_arguments(const MemberInfo& member, std::span<VARIANT> args, std::vector<VARIANT>& values) {
    if (args.size() != member.arg_count()) return DISP_E_BADPARAMCOUNT;
    values.clear();
    values.reserve(member.params.size());
    for (size_t i = 0; i < member.params.size(); ++i) {
        const ParamInfo& p = member.params[i];
        // This branch does not read args, so a retval at the end of the list may lie past the last
        // argument.
        if (p.dir == ParamDir::Retval) {
            values.push_back(empty_of(p.type));
            continue;
        }
        const VARIANT& a = args[i];
        // Storage is checked before the member runs, not when its result is stored. VT_I4 and
        // VT_INT match each other: VT_INT | VT_BYREF passes for a VT_I4 parameter.
        if (p.dir != ParamDir::In && a.is_by_ref()) {
            VARTYPE storage = static_cast<VARTYPE>(a.vt() & ~VT_BYREF);
            bool same = storage == p.type || (storage == VT_I4 && p.type == VT_INT) ||
                        (storage == VT_INT && p.type == VT_I4);
            if (!same && storage != VT_VARIANT) return DISP_E_TYPEMISMATCH;
            if (!a.ref()) return E_POINTER;
        }
        if (p.dir == ParamDir::Out) {
            values.push_back(empty_of(p.type));
            continue;
        }
        if (const VARIANT* held = held_value(a); held && held->vt() == p.type) {
            values.push_back(*held);
            continue;
        }
        if (p.type != VT_VARIANT && a.vt() == (p.type | VT_BYREF) && a.ref()) {
            values.push_back(dereference(a));
            continue;
        }
        // The slot is added first and then filled, so after a failure values holds an incomplete
        // list.
        if (HRESULT hr = change_type(a, p.type, values.emplace_back()); FAILED(hr)) return hr;
    }
    return S_OK;
}

HRESULT return_arguments(const MemberInfo& member, std::span<VARIANT> args, std::vector<VARIANT>& values,
                         VARIANT* result) {
    for (size_t i = 0; i < member.params.size() && i < values.size(); ++i) {
        const ParamInfo& p = member.params[i];
        if (p.dir == ParamDir::Retval) {
            if (result && FAILED(change_type(std::move(values[i]), p.type, *result))) return DISP_E_TYPEMISMATCH;
        } else if (p.dir != ParamDir::In && i < args.size() && args[i].is_by_ref()) {
            VARIANT& value = values[i];
            if (value.vt() != p.type) {
                VARIANT v;
                if (FAILED(change_type(std::move(value), p.type, v))) return DISP_E_TYPEMISMATCH;
                value = std::move(v);
            }
            // Arguments stored before a failure keep their new values; nothing is rolled back.
            if (HRESULT hr = store_through(args[i], std::move(value)); FAILED(hr)) return hr;
        }
    }
    return S_OK;
}

}  // namespace korvel::com
