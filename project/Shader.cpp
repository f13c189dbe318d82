/*
 * Keeps the Shader controller's choice of variable in step with its action and gives it, with the
 * colour and alpha paths, a form in the project file. The variable is held twice, as Independent
 * for the action and as independentChoice for the sheet. Update copies the sheet's choice to the
 * action, while both readers go through SetIndependent, which sets the pair.
 */
#include "project/Shader.h"

#include <array>

#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ChoiceWords.h"

namespace {

// The file's words of the variables, by ShaderVariable value.
constexpr std::array<const char*, 5> kVariableWords = {"Age", "Speed", "Acceleration", "SimTime", "CollisionAge"};

// Writes the key alone on its line and the envelope in a block below it. The first failure stops
// the remaining steps and is returned.
int WritePath(ProjectFileStream& stream, const char* key, const Envelope& path) {
    int code = stream.WriteKey(key);
    if (code == kStreamOk) code = stream.WriteLine("");
    if (code == kStreamOk) code = stream.BeginBlock();
    if (code == kStreamOk) code = WriteEnvelope(stream, path);
    if (code == kStreamOk) code = stream.EndBlock();
    return code;
}

}  // namespace

Shader::Shader() { SetName("Shader"); }

uint32_t Shader::Update(double time, int32_t rowId) {
    if (rowId == ShaderRow::Independent) Independent = static_cast<ShaderVariable>(independentChoice);
    return FollowEdit(time, 0);
}

void Shader::SetIndependent(ShaderVariable variable) {
    Independent = variable;
    independentChoice = static_cast<int32_t>(variable);
}

int Shader::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk)
        code = WriteChoiceWord(stream, "Independent", kVariableWords, static_cast<int32_t>(Independent));
    if (code == kStreamOk) code = WritePath(stream, "ColorPath", ColorPath);
    if (code == kStreamOk) code = WritePath(stream, "AlphaPath", AlphaPath);
    return code;
}

bool Shader::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // The inherited keywords come first; once one of these readers has taken the keyword, its
    // value is consumed and nothing below may read on.
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (keyword == "Independent") {
        SetIndependent(static_cast<ShaderVariable>(ReadChoiceWord(stream, kVariableWords, 0)));
        return true;
    }
    if (keyword == "ColorPath") return Consumed(ReadEnvelope(stream, ColorPath));
    if (keyword == "AlphaPath") return Consumed(ReadEnvelope(stream, AlphaPath));
    return false;
}

bool Shader::ImportVersion1Row(const String& keyword, const String& value) {
    if (!(keyword == "VariableType")) return false;
    constexpr std::array<const char*, 3> kWords = {"AGE", "SPEED", "ACCELERATION"};
    // The words stand in the order of the first three ShaderVariable values, so "SPEED" gives 1.
    // An unknown word leaves the variable as it was, though the row still counts as taken.
    for (size_t i = 0; i < kWords.size(); ++i)
        if (value == kWords[i]) SetIndependent(static_cast<ShaderVariable>(i));
    return true;
}
