#pragma once
// IUnknown and the counted pointer that holds interfaces. Interfaces are abstract classes whose
// virtual functions are the method table; objects handed across a shared library boundary are
// only ever used through them.
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/types.h"

namespace korvel::com {

constexpr IID IID_IUnknown = make_guid("{00000000-0000-0000-C000-000000000046}");
constexpr IID IID_IClassFactory = make_guid("{00000001-0000-0000-C000-000000000046}");
constexpr IID IID_IDispatch = make_guid("{00020400-0000-0000-C000-000000000046}");
constexpr IID IID_IConnectionPointContainer = make_guid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
constexpr IID IID_IConnectionPoint = make_guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");

class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference.
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.get())) {}
    ~ComPtr() { reset(); }
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Adopts a reference the caller already owns (an out parameter, a new object).
    static ComPtr adopt(T* p) {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    void reset() {
        if (auto p = std::exchange(p_, nullptr)) p->Release();
    }
    T* detach() { return std::exchange(p_, nullptr); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

// QueryInterface into a counted pointer.
template <class T>
HRESULT query_interface(IUnknown* from, const IID& iid, ComPtr<T>& out) {
    out.reset();
    if (!from) return E_POINTER;
    void* p = nullptr;
    HRESULT hr = from->QueryInterface(iid, &p);
    if (SUCCEEDED(hr)) out = ComPtr<T>::adopt(static_cast<T*>(p));
    return hr;
}

}  // namespace korvel::com
