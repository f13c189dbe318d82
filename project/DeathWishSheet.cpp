/*
 * Builds the rows that edit one DeathWish, then points them at whichever item is bound. BindItem
 * works with or without an item: null pointers unbind the rows, and the editors' units and the
 * field map are set only when there is one. The map copies the numbers given in BuildRows, so that
 * must run before any mapping.
 */
#include "project/DeathWishSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ChoiceField.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/DeathWish.h"
#include "ui/ChoiceButton.h"
#include "project/NumericRows.h"

void DeathWishSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    deathBy = &AddRow<ChoiceRow>(root, "Death By");
    ChoiceButton& methods = deathBy->Choice()->Button();
    int32_t method = 0;
    // The item data is the DeathCondition value that Update casts back from deathMethodChoice, so
    // the texts must keep that order: "Too Slow" is 2, Slowness, and "Too Fast" is 3, Quickness.
    for (const char* text : {"Age", "Collision Age", "Too Slow", "Too Fast"})
        methods.SetItemData(methods.AddItem(text), method++);
    deathValue = &AddRow<ParameterRow>(root, "Death Value");
    probability = &AddRow<ParameterRow>(root, "Probability");
    fadeDuration = &AddRow<ParameterRow>(root, "Fade Duration");
    // Pre-order gives the group 7, Parent 8, Position 9 to 12, Orientation 13 to 16 and Scale 17
    // to 20. Negate is built before Shape Type but has the higher number, hence 22 ahead of 21 in
    // the list below.
    bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
    using namespace DeathWishRow;
    const std::pair<PropertyRow*, int32_t> ids[] = {{name, Name},           {affected, Affected},
                                                    {deathBy, DeathBy},     {deathValue, DeathValue},
                                                    {probability, Probability}, {fadeDuration, FadeDuration}};
    for (const auto& [row, id] : ids) NumberRowTree(*row, {id});
    // The group's rows are built Parent, Position, Orientation, Scale, Negate, Shape Type.
    NumberRowTree(*bounds, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 21});
}

void DeathWishSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* death = dynamic_cast<DeathWish*>(EditedItem());
    Simulation* simulation = CurrentSimulation();
    // Member pointers instead of addresses let the table exist without an item, so BindNumericRows
    // can also be called with null.
    const NumericRow<DeathWishAction> numeric[] = {
        {deathValue, &DeathWishAction::DeathValue, nullptr, nullptr, 0.01},
        {probability, &DeathWishAction::Probability, "%%", "%", 0.001},
        {fadeDuration, &DeathWishAction::FadeDuration, "s", nullptr, 0.01},
    };
    name->Bind(death ? &death->EditableName() : nullptr);
    affected->Bind(death ? &death->links : nullptr);
    deathBy->Bind(death ? &death->deathMethodChoice : nullptr);
    BindNumericRows<DeathWishAction>(numeric, death);
    bounds->Bind(death ? &death->BoundingShapeUsage : nullptr, death ? &death->BoundingShape : nullptr,
                 simulation ? &simulation->geometryCache : nullptr);
    if (death != nullptr) {
        SetNumericEditors<DeathWishAction>(numeric);
        MapField(&death->EditableName(), *name);
        MapField(&death->links, *affected);
        MapField(&death->deathMethodChoice, *deathBy);
        for (const auto& entry : numeric) MapField(&(death->*entry.parameter), *entry.row);
        // The switch answers with the group's own row, 7, and the shape as a whole with its Parent
        // row, 8.
        MapField(&death->BoundingShapeUsage, *bounds);
        MapField(&death->BoundingShape, bounds->Placement().Parent());
        MapPlacement(bounds->Placement(), death->BoundingShape);
        MapField(&death->BoundingShape.shape, bounds->Type());
        MapField(&death->BoundingShape.Negate, bounds->Negate());
    }
    PlaceTopRows();
}
