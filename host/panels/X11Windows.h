#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/panels/PanelEvent.h"
#include "host/panels/PanelImage.h"

struct NativePanel;
struct _XDisplay;

// Open panels shown in windows of the X server that $DISPLAY names: each window presents
// its panel's framebuffer (with the host's button strip) and forwards the mouse and the
// keys as panel events. A window sits at its panel's position and has its size.
class X11Windows {
public:
    // Null, with `error`, when there is no X server to talk to or its screen is not 24-bit
    // true colour.
    static std::unique_ptr<X11Windows> Connect(std::string& error);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    void Show(NativePanel& panel);
    void Hide(NativePanel& panel);
    // The panel's title, position or size changed.
    void Update(NativePanel& panel);
    void Forget(NativePanel& panel);
    void Present(NativePanel& panel);
    void Flush();

    // The connection's descriptor: readable when the server has sent something.
    int Descriptor() const;
    using Deliver = std::function<void(NativePanel& panel, const PanelEvent& event)>;
    // Handles everything the server has sent: input goes to `deliver`, exposures are
    // presented again. Never blocks.
    void Poll(const Deliver& deliver);

    // The window showing the panel, 0 when it has none.
    unsigned long WindowOf(const NativePanel& panel) const;

private:
    struct Entry {
        NativePanel* panel;
        unsigned long window;
        int32_t width;
        int32_t height;
    };

    X11Windows() = default;
    Entry* Find(const NativePanel& panel);
    Entry* FindWindow(unsigned long window);
    Entry& Create(NativePanel& panel);
    void FitWindow(Entry& entry, const PanelImage& image);
    void Translate(Entry& entry, const void* event, const Deliver& deliver);

    _XDisplay* display_ = nullptr;
    unsigned long deleteWindow_ = 0;  // the WM_DELETE_WINDOW atom
    unsigned long protocols_ = 0;     // the WM_PROTOCOLS atom
    std::vector<Entry> entries_;
};
