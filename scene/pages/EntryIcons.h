#pragma once

#include "scene/SceneEntry.h"
#include "ui/ImageRecord.h"

// The small picture a row of the scene pages shows before the name of an object, a light,
// a camera or a bone; null for every other kind of entry. The images live as long as the
// module.
const ImageRecord* EntryIcon(SceneEntryType type);
