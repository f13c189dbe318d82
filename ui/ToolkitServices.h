#pragma once

#include <cstdint>

#include "platform/DirectoryInfo.h"
#include "platform/GlobalLookup.h"
#include "platform/InfoMessages.h"
#include "platform/PanelServices.h"
#include "platform/SystemCalls.h"

// The host services the toolkit draws on, fetched through the host's global-lookup
// function. The module sets the lookup when a server is activated, every panel fetches the
// services again when it is built, and tests install the stand-in's. The records belong to
// the host; a missing service reads as null and the toolkit then does without it.
class ToolkitServices {
public:
    // Keeps the lookup (null forgets it) and fetches every service through it.
    static void SetLookup(GlobalLookup lookup);
    // Fetches the services again through the lookup kept.
    static void Refresh() { SetLookup(lookup_); }
    static GlobalLookup Lookup() { return lookup_; }

    static const PanelServices* Panels() { return panels_; }
    static const PanelDrawFunctions* Drawing() { return panels_ ? panels_->drawing : nullptr; }
    static const SystemCalls* System() { return system_; }
    static const InfoMessages* Messages() { return messages_; }

    // The host's content folder ("Directory Info"), against which project files store their
    // paths; null without the service. The text belongs to the host.
    static const char* ContentFolder() {
        return directories_ ? directories_->directory(kContentDirectory) : nullptr;
    }

    // Milliseconds on the host's clock; 0 without the System Calls service.
    static uint64_t Milliseconds() { return system_ ? system_->milliseconds() : 0; }

private:
    static inline GlobalLookup lookup_ = nullptr;
    static inline const PanelServices* panels_ = nullptr;
    static inline const SystemCalls* system_ = nullptr;
    static inline const InfoMessages* messages_ = nullptr;
    static inline const DirectoryInfo* directories_ = nullptr;
};
