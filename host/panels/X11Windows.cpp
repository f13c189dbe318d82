/*
 * Keeps one X window per shown panel, tied together in entries_, and carries pictures out to the
 * server and input back. Connect has to succeed before anything else, as the other methods use the
 * display it opened. Show creates a window on first use, while Update, Hide, Forget and Present
 * pass over a panel that has none. Going out, Present turns the panel's window image into an
 * XImage and puts it into the window. Coming in, Poll matches each event to its entry and
 * Translate repaints, reports a cancel or hands on a PanelEvent made by InputOf.
 */
#include "host/panels/X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <optional>

#include "host/panels/NativePanel.h"
#include "platform/PanelInput.h"

namespace {

// StructureNotifyMask also brings events such as ConfigureNotify, which InputOf drops. The close
// box's ClientMessage needs no mask bit.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | StructureNotifyMask;

// X reports the state from just before the event: pressing Shift itself comes without
// kQualifierShift, and releasing it still carries the flag.
int32_t QualifiersOf(unsigned int state) {
    int32_t qualifiers = 0;
    if (state & ShiftMask) qualifiers |= kQualifierShift;
    if (state & ControlMask) qualifiers |= kQualifierControl;
    if (state & Mod1Mask) qualifiers |= kQualifierAlt;
    return qualifiers;
}

// The panel's code of a key: its character when it types one, else a named key; 0 for a
// key the panels do not know.
int32_t KeyOf(XKeyEvent& event) {
    char typed[8] = {};
    KeySym symbol = NoSymbol;
    int count = XLookupString(&event, typed, sizeof typed, &symbol, nullptr);
    // Named keys are matched before the typed text because Return, Escape and Tab also type
    // control characters. BackSpace has no case here and comes out as its character, 8.
    switch (symbol) {
        case XK_Return:
        case XK_KP_Enter: return kKeyEnter;
        case XK_Escape: return kKeyEscape;
        case XK_Tab:
        case XK_ISO_Left_Tab: return kKeyTab;
        case XK_Left: return kKeyLeft;
        case XK_Right: return kKeyRight;
        case XK_Up: return kKeyUp;
        case XK_Down: return kKeyDown;
        case XK_Delete: return kKeyDelete;
        case XK_Shift_L:
        case XK_Shift_R: return kKeyShift;
        case XK_Control_L:
        case XK_Control_R: return kKeyControl;
        default: break;
    }
    // The cast keeps Latin-1 characters above 127 positive: 0xE9 gives 233, not -23 where char is
    // signed.
    return count == 1 ? static_cast<unsigned char>(typed[0]) : 0;
}

// The middle button and the wheel, which X reports as buttons 4 and 5, give 0, and InputOf then
// drops the event.
int32_t ButtonOf(unsigned int button) {
    if (button == Button1) return kMousePrimary;
    if (button == Button3) return kMouseSecondary;
    return 0;
}

// The framebuffer's 0x00RRGGBB words are what a 24-bit true-colour server takes as 32-bit
// pixels in the machine's byte order. The image only points at the pixels.
XImage FrameOf(const PanelImage& image) {
    XImage frame{};
    frame.width = image.Width();
    frame.height = image.Height();
    frame.format = ZPixmap;
    // XImage wants a writable pointer, but XPutImage only reads the pixels. The image must outlive
    // the returned frame.
    frame.data = reinterpret_cast<char*>(const_cast<uint32_t*>(image.Pixels().data()));
    frame.byte_order = LSBFirst;
    frame.bitmap_unit = 32;
    frame.bitmap_bit_order = LSBFirst;
    frame.bitmap_pad = 32;
    frame.depth = 24;
    // Rows follow each other without padding, so an image 300 pixels wide has 1200 bytes per line.
    frame.bytes_per_line = image.Width() * 4;
    frame.bits_per_pixel = 32;
    frame.red_mask = 0xFF0000;
    frame.green_mask = 0x00FF00;
    frame.blue_mask = 0x0000FF;
    return frame;
}

// The panel event of a mouse or key event; nullopt for other events and for buttons and
// keys the panels do not know.
std::optional<PanelEvent> InputOf(XEvent& event) {
    switch (event.type) {
        case ButtonPress:
        case ButtonRelease: {
            int32_t button = ButtonOf(event.xbutton.button);
            if (button == 0) return std::nullopt;
            PanelEventKind kind = event.type == ButtonPress ? PanelEventKind::Press : PanelEventKind::Release;
            return PanelEvent{kind, event.xbutton.x, event.xbutton.y, button, 0, QualifiersOf(event.xbutton.state)};
        }
        case MotionNotify:
            // Present draws the image at the window's origin, so mouse coordinates are also pixel
            // positions in the window image.
            return PanelEvent{PanelEventKind::Move, event.xmotion.x, event.xmotion.y, 0, 0,
                              QualifiersOf(event.xmotion.state)};
        case KeyPress:
        case KeyRelease: {
            int32_t key = KeyOf(event.xkey);
            if (key == 0) return std::nullopt;
            PanelEventKind kind = event.type == KeyPress ? PanelEventKind::Key : PanelEventKind::KeyUp;
            return PanelEvent{kind, 0, 0, 0, key, QualifiersOf(event.xkey.state)};
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<X11Windows> X11Windows::Connect(std::string& error) {
    // Held by the smart pointer from the start, so that each early return below runs the
    // destructor, which closes a display already opened.
    std::unique_ptr<X11Windows> windows(new X11Windows);
    windows->display_ = XOpenDisplay(nullptr);
    if (windows->display_ == nullptr) {
        error = "no X server: set DISPLAY to a running one to show panels in windows";
        return nullptr;
    }
    XVisualInfo wanted{};
    // The default depth matters as well as the visual: windows from XCreateSimpleWindow inherit
    // the root's depth, and Present draws a depth 24 image with the default GC.
    if (!XMatchVisualInfo(windows->display_, DefaultScreen(windows->display_), 24, TrueColor, &wanted) ||
        DefaultDepth(windows->display_, DefaultScreen(windows->display_)) != 24) {
        error = "the X server's screen is not 24-bit true colour";
        return nullptr;
    }
    windows->protocols_ = XInternAtom(windows->display_, "WM_PROTOCOLS", False);
    windows->deleteWindow_ = XInternAtom(windows->display_, "WM_DELETE_WINDOW", False);
    return windows;
}

X11Windows::~X11Windows() {
    if (display_ == nullptr) return;
    for (const Entry& entry : entries_) XDestroyWindow(display_, entry.window);
    XCloseDisplay(display_);
}

// The result points into entries_, so it holds only until an entry is added or erased. Panels are
// matched by address; one must be forgotten before it is destroyed, or a later exposure would
// reach a dead panel.
X11Windows::Entry* X11Windows::Find(const NativePanel& panel) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.panel == &panel; });
    return found == entries_.end() ? nullptr : &*found;
}

X11Windows::Entry* X11Windows::FindWindow(unsigned long window) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.window == window; });
    return found == entries_.end() ? nullptr : &*found;
}

unsigned long X11Windows::WindowOf(const NativePanel& panel) const {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.panel == &panel; });
    return found == entries_.end() ? 0 : found->window;
}

// Does not look for an existing entry, so the caller has to try Find first. The window stays
// unmapped until Show maps it.
X11Windows::Entry& X11Windows::Create(NativePanel& panel) {
    PanelImage image = panel.WindowImage();
    int32_t width = std::max(image.Width(), 1);
    int32_t height = std::max(image.Height(), 1);
    int screen = DefaultScreen(display_);
    Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), panel.X(), panel.Y(),
                                        static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                        BlackPixel(display_, screen), BlackPixel(display_, screen));
    XSelectInput(display_, window, kEventMask);
    // Announcing WM_DELETE_WINDOW makes the window manager send a message when the user closes the
    // window, instead of cutting the connection.
    Atom protocols[] = {static_cast<Atom>(deleteWindow_)};
    XSetWMProtocols(display_, window, protocols, 1);
    entries_.push_back({&panel, window, width, height});
    return entries_.back();
}

void X11Windows::Show(NativePanel& panel) {
    Entry* entry = Find(panel);
    if (entry == nullptr) entry = &Create(panel);
    // Gives a new window its title and brings a reused one up to date before it appears. Update
    // adds no entries, so the pointer stays valid.
    Update(panel);
    XMapRaised(display_, entry->window);
}

// The entry and its window survive, so a later Show maps the same window again.
void X11Windows::Hide(NativePanel& panel) {
    if (Entry* entry = Find(panel)) XUnmapWindow(display_, entry->window);
}

void X11Windows::Forget(NativePanel& panel) {
    Entry* entry = Find(panel);
    if (entry == nullptr) return;
    XDestroyWindow(display_, entry->window);
    entries_.erase(entries_.begin() + (entry - entries_.data()));
}

void X11Windows::Update(NativePanel& panel) {
    Entry* entry = Find(panel);
    if (entry == nullptr) return;
    XStoreName(display_, entry->window, panel.Title().c_str());
    XMoveWindow(display_, entry->window, panel.X(), panel.Y());
    FitWindow(*entry, panel.WindowImage());
}

void X11Windows::FitWindow(Entry& entry, const PanelImage& image) {
    // X has no empty windows.
    int32_t width = std::max(image.Width(), 1);
    int32_t height = std::max(image.Height(), 1);
    // The stored size is the one last asked for, after raising to 1: a 0 by 40 image is kept as 1
    // by 40 and causes no request the next time.
    if (width == entry.width && height == entry.height) return;
    entry.width = width;
    entry.height = height;
    XResizeWindow(display_, entry.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void X11Windows::Present(NativePanel& panel) {
    Entry* entry = Find(panel);
    if (entry == nullptr) return;
    // Kept in a local because the frame only points at its pixels; XPutImage has copied them by
    // the time it returns.
    PanelImage image = panel.WindowImage();
    FitWindow(*entry, image);
    // An empty image still has a window of at least 1 by 1, but no pixels to send.
    if (image.Width() <= 0 || image.Height() <= 0) return;
    XImage frame = FrameOf(image);
    // Checks the layout filled in by hand and installs the image's access functions; zero means it
    // was refused.
    if (!XInitImage(&frame)) return;
    GC gc = DefaultGC(display_, DefaultScreen(display_));
    XPutImage(display_, entry->window, gc, &frame, 0, 0, 0, 0, static_cast<unsigned>(frame.width),
              static_cast<unsigned>(frame.height));
}

// Xlib buffers requests, so drawing may not reach the server until this call or until Poll, whose
// last XPending flushes too.
void X11Windows::Flush() { XFlush(display_); }

int X11Windows::Descriptor() const { return ConnectionNumber(display_); }

void X11Windows::Poll(const Deliver& deliver) {
    // Runs until nothing is queued, since events Xlib has already read no longer make the
    // descriptor readable.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // The entry is looked up anew for each event, so if a delivery forgets a panel, events
        // still queued for its window find nothing and are dropped.
        if (Entry* entry = FindWindow(event.xany.window)) Translate(*entry, &event, deliver);
    }
}

void X11Windows::Translate(Entry& entry, const void* raw, const Deliver& deliver) {
    // Copied because XLookupString, reached through InputOf, takes a non-const event.
    XEvent event = *static_cast<const XEvent*>(raw);
    if (event.type == Expose) {
        // The count says how many exposures are still to follow. Present redraws the whole window,
        // so of three arriving with 2, 1 and 0 only the last one draws.
        if (event.xexpose.count == 0) Present(*entry.panel);
        return;
    }
    if (event.type == ClientMessage) {
        // The window manager's close box: the host's cancel.
        if (static_cast<unsigned long>(event.xclient.message_type) == protocols_ &&
            static_cast<unsigned long>(event.xclient.data.l[0]) == deleteWindow_)
            deliver(*entry.panel, {.kind = PanelEventKind::HostCancel});
        return;
    }
    // Nothing may use the entry after delivery, as the receiver can add or forget panels and so
    // move the entries.
    if (std::optional<PanelEvent> input = InputOf(event)) deliver(*entry.panel, *input);
}
