#pragma once

#include <cstdint>
#include <memory>

#include "engine/ShaderAction.h"
#include "project/ControllerItem.h"

// The row identifiers of the Shader sheet.
namespace ShaderRow {
inline constexpr int32_t Name = 1, Affected = 2, Independent = 3, ColorPath = 4;
}  // namespace ShaderRow

// The Shader controller: colours particles from its colour and alpha paths. Nothing of it
// shows in the 3D view; the "Color Path" row opens the paths on the colour editor page.
class Shader : public ControllerItem<ShaderAction> {
public:
    // Named "Shader".
    Shader();
    // Both paths with their keys.
    Shader(const Shader& other) = default;

    const char* TypeName() const override { return "Shader"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Shader>(*this); }
    // No edit changes the view: always 0. The "Independant Variable" row hands the variable
    // chosen to the action.
    uint32_t Update(double time, int32_t rowId) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "VariableType": "AGE", "SPEED" or "ACCELERATION".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // What the "Independant Variable" choice edits: Independent as its ShaderVariable value.
    // Update hands it to the action.
    int32_t independentChoice = static_cast<int32_t>(Independent);

private:
    void SetIndependent(ShaderVariable variable);
};
