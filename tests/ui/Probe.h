#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/Control.h"

using Log = std::vector<std::string>;

// A control that records what reaches it: "name:id" for every message it handles
// ("name:id@x,y" for mouse and button messages, with the point it was given) and
// "name:down KEY" / "name:up KEY" for its key operations. It reacts (counts 1) to the ids
// in `handles`, and paints its whole area in `fill` when it has one.
class Probe : public Control {
public:
    Probe(std::string name, Log& log, Control* parent, const Rect& rect);

    int32_t Handle(const Message& message) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;

    std::set<MessageId> handles;
    std::set<MessageId> ignored{MsgMoved, MsgResized};  // not recorded
    int32_t fill = 0;                                     // palette code; 0 paints nothing
    int32_t paints = 0;
    std::function<void(const Message&)> reaction;

private:
    std::string name_;
    Log& log_;
};
