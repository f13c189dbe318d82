#pragma once

#include <cstdint>

#include "platform/CreateServices.h"
#include "platform/GlobalLookup.h"

class ProjectDocument;

// The plug-in module's entries: the start-up and shutdown the host calls when it loads and
// unloads the module, the two server activations, and the services the companion playback
// plug-in calls through the table the Global server hands out.

// Makes the project document (empty, no Simulation); it is the server data of every
// activation.
void* ModuleStartup();
// Destroys the document made by ModuleStartup, when there is one.
void ModuleShutdown(void* serverData);

// The LayoutGeneric server: reads the scene's items and images from the host and runs the
// main window until the animator closes it. kActivateMissingService when a service the
// window needs is missing (the user is told which) or the scene has no frame rate.
int32_t ActivateLayoutGeneric(int32_t version, GlobalLookup lookup, void* local, void* serverData);
// The Global server: a GlobalServiceInstance asking for CreateServices::kName gets the
// service table; any other request is left alone. Always kActivateOk.
int32_t ActivateCreateServices(int32_t version, GlobalLookup lookup, void* local, void* serverData);

// The services, in the table's order.
const CreateServices& ModuleServiceTable();
// "Zandrel Create " and the release date.
const char* ServiceVersionText();
void ServiceNoOp();
// -1 on a network render node; otherwise 0, having moved the project to the frame when it
// has a Simulation.
int32_t ServiceGoToFrame(int32_t frame);

// The document ModuleStartup made; null before start-up and after shutdown.
ProjectDocument* ModuleDocument();
