// Reads arbitrary bytes as the item tree of a project file: nested "AddItem" blocks whose
// tags the factory knows or drops, inside the root's block, the way the document reads it;
// then writes the tree back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/PropertyGroup.h"
#include "formats/ProjectFileStream.h"
#include "fuzz/ItemBlockFuzz.h"

namespace {

// A group that also reads "Name" lines, so that items have keywords of their own.
class NamedGroup : public PropertyGroup {
public:
    const char* TypeName() const override { return "Named"; }
    int WriteProject(ProjectFileStream& stream) override { return stream.WriteKeyValue("Name", Name().Text()); }
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override {
        if (PropertyGroup::ReadProject(stream, keyword)) return true;
        if (!keyword.Equals("Name")) return false;
        String name;
        stream.ReadLine(name);
        SetName(name);
        return true;
    }
};

std::unique_ptr<PropertyGroup> CreateGroup(const String& typeName) {
    if (typeName.Equals("Named")) return std::make_unique<NamedGroup>();
    return PropertyGroup::CreateByTypeName(typeName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    PropertyGroup::InstallTypeFactory(&CreateGroup);
    NamedGroup root;
    ReadAndWriteBack(input, root);  // whatever ends the block, the tree is written back
    return 0;
}
