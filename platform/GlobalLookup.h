#pragma once

#include <concepts>
#include <cstdint>

// The one way into the host: every host service, and every service another plug-in
// publishes, is fetched by name through the global-lookup function that the host hands
// to each server activation. The result is the service's record or function table, or
// null when the host has no service of that name.

enum class GlobalUse : int32_t {
    Transient = 0,  // the only use the plug-in asks for
};

using GlobalLookup = void* (*)(const char* serviceName, GlobalUse use);

// Every service record names itself with `static constexpr const char* kName`.
template <class Service>
concept NamedService = requires {
    { Service::kName } -> std::convertible_to<const char*>;
};

// The service's record, or null when the lookup function is null or the host has none.
// The record belongs to whoever publishes it; do not free it.
template <NamedService Service>
const Service* LookupService(GlobalLookup lookup) {
    if (lookup == nullptr) return nullptr;
    return static_cast<const Service*>(lookup(Service::kName, GlobalUse::Transient));
}
