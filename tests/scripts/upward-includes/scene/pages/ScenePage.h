#pragma once

#include "document/Document.h"
#include "project/ProjectItem.h"
#include "scene/SceneEditor.h"
