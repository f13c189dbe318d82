#pragma once

#include <cstdint>

// Where the scene editor reports what it is doing: a status text and a progress range with
// a position, as the document's status pane shows them. Reading reports its position in
// bytes before every line.
class SceneStatus {
public:
    virtual void ShowStatus(const char* text) = 0;
    virtual void SetProgressRange(uint32_t minimum, uint32_t maximum) = 0;
    virtual void SetProgressPosition(uint32_t position) = 0;

protected:
    ~SceneStatus() = default;
};
