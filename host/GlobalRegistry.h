#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/SingleActive.h"
#include "platform/GlobalLookup.h"

// The host's named global services, reached by the plug-in through `Lookup`, the global-lookup
// function handed to every activation. Records are published by the stand-in's services; a
// name with no record goes to the resolver, which activates a module's `Global` server.
class GlobalRegistry : public SingleActive<GlobalRegistry> {
public:
    // Gives the service record for a name nobody published, or null.
    using Resolver = std::function<void*(const std::string& name)>;

    GlobalRegistry() = default;

    // The record stays the publisher's; it must outlive its publication.
    void Publish(const std::string& name, const void* record);
    void Withdraw(const std::string& name);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // The global-lookup function: the record published under `name`, else the resolver's
    // answer, else null. Null also when no registry is active.
    static void* Lookup(const char* name, GlobalUse use);

    // Every name asked for through Lookup, in order.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    void* Find(const std::string& name);

    std::map<std::string, void*> records_;
    Resolver resolver_;
    std::vector<std::string> requests_;
};
