/*
 * Builds the Shader sheet's rows once and binds them to the edited Shader's fields, or unbinds
 * them when there is none. Each binding also refills the map from field addresses to rows, which
 * would otherwise still hold the addresses of the Shader bound before.
 */
#include "project/ShaderSheet.h"

#include <utility>

#include "document/AffectedGroupsRow.h"
#include "document/ChoiceField.h"
#include "document/ValueRows.h"
#include "project/Shader.h"
#include "ui/ChoiceButton.h"

void ShaderSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    independent = &AddRow<ChoiceRow>(root, "Independant Variable");
    ChoiceButton& variables = independent->Choice()->Button();
    const std::pair<const char*, ShaderVariable> entries[] = {
        {"Simulation Time", ShaderVariable::SimulationTime}, {"Age", ShaderVariable::Age},
        {"Speed", ShaderVariable::Speed}, {"Acceleration", ShaderVariable::Acceleration},
        {"CollisionAge", ShaderVariable::CollisionAge}};
    // The item data is the ShaderVariable value, not the place in the list, because the two orders
    // differ: "Simulation Time" is listed first but stores 3, and "Age" is second and stores 0.
    for (const auto& [text, variable] : entries) variables.SetItemData(variables.AddItem(text), static_cast<int32_t>(variable));
    colorPath = &AddRow<ColorRow>(root, "Color Path");
    // The numbers have to be those of ShaderRow, since Shader::Update compares the row it is given
    // with ShaderRow::Independent.
    NumberRowTree(*name, {ShaderRow::Name});
    NumberRowTree(*affected, {ShaderRow::Affected});
    NumberRowTree(*independent, {ShaderRow::Independent});
    NumberRowTree(*colorPath, {ShaderRow::ColorPath});
}

void ShaderSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* shader = dynamic_cast<Shader*>(EditedItem());
    name->Bind(shader ? &shader->EditableName() : nullptr);
    affected->Bind(shader ? &shader->links : nullptr);
    independent->Bind(shader ? &shader->independentChoice : nullptr);
    // One row serves both paths, so they are bound and unbound together.
    colorPath->BindEnvelopes(shader ? &shader->ColorPath : nullptr, shader ? &shader->AlphaPath : nullptr);
    if (shader != nullptr) {
        MapField(&shader->EditableName(), *name);
        MapField(&shader->links, *affected);
        MapField(&shader->independentChoice, *independent);
        MapField(&shader->AlphaPath, *colorPath);
    }
    PlaceTopRows();
}
