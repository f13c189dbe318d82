/*
 * Draws an item into a list of its own, so tests can check the drawables by count and type.
 */
#pragma once

#include <cstdint>

#include "document/PropertyGroup.h"
#include "document/ViewContext.h"
#include "foundation/PointerList.h"

// What an item's Draw appends to a context's list.
struct DrawnList {
    int32_t Draw(PropertyGroup& item, const ViewOptions* options = nullptr) {
        ViewContext context;
        context.drawables = &list;
        context.options = options;
        return item.Draw(context);
    }
    template <class D>
    D* At(int32_t index) {
        // Gives null when the entry is of another type.
        return dynamic_cast<D*>(list.At(index));
    }
    PointerList<Drawable> list;
};
