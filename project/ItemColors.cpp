/*
 * Chooses item colours from the view's options, or the defaults.
 */
#include "project/ItemColors.h"

#include "document/ViewContext.h"

ItemColors ItemColorsOf(const ViewContext& context) {
    return context.options != nullptr ? ItemColors(*context.options) : ItemColors();
}
