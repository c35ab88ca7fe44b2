#pragma once
// IDispatch and connection points. Arguments are passed in parameter order (first parameter
// first), one VARIANT per parameter but the retval; in-out and out parameters take effect only
// when passed by reference.
#include <span>
#include <stdexcept>
#include <string>

#include "platform/com/typeinfo.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace korvel::com {

// Error information of a failing call (EXCEPINFO and IErrorInfo in one).
struct ErrorInfo {
    HRESULT scode = S_OK;
    std::u16string description;
    std::u16string source;  // the class's ProgID
    IID iid{};              // the interface whose member failed
};

// Thrown by a member to fail with a chosen HRESULT; any other exception fails it with E_UNEXPECTED.
class ComError : public std::runtime_error {
public:
    ComError(HRESULT hr, const std::string& description) : std::runtime_error(description), hr_(hr) {}
    HRESULT hr() const { return hr_; }

private:
    HRESULT hr_;
};

class IDispatch : public IUnknown {
public:
    // GetTypeInfo: the member table of the interface; valid while the object lives.
    virtual const InterfaceInfo* type_info() = 0;
    virtual HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) = 0;
    // Late binding. A failing member gives DISP_E_EXCEPTION with its HRESULT in error->scode.
    virtual HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) = 0;
    // Early binding: the member at a method-table position; a failing member gives its own HRESULT.
    virtual HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) = 0;

protected:
    ~IDispatch() = default;
};

class IConnectionPoint : public IUnknown {
public:
    virtual HRESULT GetConnectionInterface(IID& iid) = 0;
    virtual HRESULT Advise(IDispatch* sink, uint32_t& cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** out) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// Late-bound call by member name (GetIDsOfNames, then Invoke).
HRESULT invoke_by_name(IDispatch& object, std::u16string_view name, std::span<VARIANT> args, VARIANT* result,
                       ErrorInfo* error);

// Connects a sink to the connection point of an event interface of an object.
HRESULT advise(IUnknown& object, const IID& events, IDispatch* sink, uint32_t& cookie);
HRESULT unadvise(IUnknown& object, const IID& events, uint32_t cookie);

}  // namespace korvel::com
