#include "host/GlobalRegistry.h"

void GlobalRegistry::Publish(const std::string& name, const void* record) {
    // The plug-in receives records as void*; none of them is written through by the host.
    records_[name] = const_cast<void*>(record);
}

void GlobalRegistry::Withdraw(const std::string& name) { records_.erase(name); }

void* GlobalRegistry::Lookup(const char* name, GlobalUse /*use*/) {
    GlobalRegistry* registry = Active();
    if (registry == nullptr || name == nullptr) return nullptr;
    registry->requests_.emplace_back(name);
    return registry->Find(name);
}

void* GlobalRegistry::Find(const std::string& name) {
    auto found = records_.find(name);
    if (found != records_.end()) return found->second;
    return resolver_ ? resolver_(name) : nullptr;
}
