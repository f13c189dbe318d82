#include "scene/pages/PlaybackOptions.h"

#include <sys/stat.h>

#include "formats/EffectFile.h"
#include "formats/EffectFileRegistry.h"

namespace {

bool IsExistingFile(const char* name) {
    struct stat status {};
    return stat(name, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens the new file before the old one is let go, so that a name that does not open loses
// nothing and a file chosen again is never closed in between. `install` hands the new file
// (or null for an empty name) to the record; the old file is released after that, so the
// companion never holds a file the registry has closed.
template <class Install>
EffectFileChange SwitchEffectFile(EffectFileRegistry* registry, EffectFile* old, const char* name, Install install) {
    if (registry == nullptr) return EffectFileChange::NoRecord;
    EffectFile* opened = nullptr;
    if (name != nullptr && name[0] != '\0') {
        if (!IsExistingFile(name)) return EffectFileChange::NoSuchFile;
        opened = registry->Open(name);
        if (opened == nullptr) return EffectFileChange::NotOpened;
    }
    const String oldName = old != nullptr ? old->FileName() : String();
    install(opened);
    if (old != nullptr) registry->Release(oldName.Text());
    return EffectFileChange::Changed;
}

}  // namespace

DMOptions::DMOptions(DisplacementRecord* record) : record_(record) { SetName(TypeName()); }

EffectFileChange DMOptions::SetEffectFile(const char* name) {
    if (record_ == nullptr) return EffectFileChange::NoRecord;
    return SwitchEffectFile(record_->effectFiles, record_->effectFile, name, [&](EffectFile* file) {
        record_->SetEffectFile(nullptr);
        if (file != nullptr) record_->SetEffectFile(file);
    });
}

IMOptions::IMOptions(ItemMotionRecord* record) : record_(record) { SetName(TypeName()); }

EffectFileChange IMOptions::SetEffectFile(const char* name) {
    if (record_ == nullptr) return EffectFileChange::NoRecord;
    return SwitchEffectFile(record_->effectFiles, record_->effectFile, name,
                            [&](EffectFile* file) { record_->effectFile = file; });
}

SOptions::SOptions(SceneRecord* record) : record_(record) {
    SetName(TypeName());
    if (record_ == nullptr) return;
    for (size_t bit = 0; bit < kFlagCount; ++bit) flags[bit] = (record_->flags >> bit) & 1u;
}

uint32_t SOptions::Update(double /*time*/, int32_t /*rowId*/) {
    if (record_ == nullptr) return 0;
    uint32_t word = record_->flags & ~kSceneOptionBits;
    for (size_t bit = 0; bit < kFlagCount; ++bit) {
        if (flags[bit] != 0) word |= 1u << bit;
    }
    record_->flags = word;
    return 0;
}
