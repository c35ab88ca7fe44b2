#pragma once
// Class factories and the module that holds them. Each executable or shared library that links
// this layer has a module of its own; it counts the module's live objects and locks, which
// DllCanUnloadNow and the end of an automation server look at.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/class_info.h"

namespace korvel::com {

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

class Module;

// Lives as long as its module; its references are not counted.
class ClassFactory final : public IClassFactory {
public:
    ClassFactory(Module& module, ClassInfo info) : module_(module), info_(std::move(info)) {}
    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override;
    HRESULT LockServer(bool lock) override;

    const ClassInfo& info() const { return info_; }

private:
    Module& module_;
    ClassInfo info_;
};

class Module {
public:
    // Creates the factory of a class; factories keep the order in which they were added.
    ClassFactory& add(ClassInfo info);
    const std::vector<std::unique_ptr<ClassFactory>>& factories() const { return factories_; }
    ClassFactory* find(const CLSID& clsid) const;

    long object_count() const { return objects_; }
    long lock_count() const { return locks_; }
    void object_created() { ++objects_; }
    void object_destroyed();
    void lock(bool on);
    // Runs when the count of live objects falls to zero, on the thread that freed the last one
    // (in a local server, that object's worker).
    void set_last_release_handler(std::function<void()> handler) { on_last_release_ = std::move(handler); }

private:
    std::vector<std::unique_ptr<ClassFactory>> factories_;
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
    std::function<void()> on_last_release_;
};

// The module of the binary this code is linked into.
Module& module();

// ClassInfo::create for an AutoObject class T with a constructor T(const ClassInfo&, IUnknown* outer).
template <class T>
IUnknown* create_object(const ClassInfo& cls, IUnknown* outer) {
    return (new T(cls, outer))->inner_unknown();
}

}  // namespace korvel::com
