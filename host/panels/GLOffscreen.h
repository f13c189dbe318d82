#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct osmesa_context;

// The one OpenGL context of the process: an offscreen Mesa context that is current on the
// user-interface thread from creation to destruction, because the plug-in calls OpenGL
// outside any render (picking, display lists, textures). Each OpenGL control renders into a
// buffer of its own; between renders the context keeps the buffer it drew into last, or
// its own one-pixel spare buffer.
class GLOffscreen {
public:
    // Null, with `error`, when Mesa cannot make the context.
    static std::unique_ptr<GLOffscreen> Create(std::string& error);
    ~GLOffscreen();
    GLOffscreen(const GLOffscreen&) = delete;
    GLOffscreen& operator=(const GLOffscreen&) = delete;

    // Renders go to `rgba` (width x height x 4 bytes, bottom row first) from now on, and the
    // viewport covers it. The caller keeps the buffer alive until it calls Release. False
    // when Mesa refuses the buffer; the context then stays on the spare buffer.
    bool Bind(std::span<uint8_t> rgba, int32_t width, int32_t height);
    // Waits until every command so far has reached the bound buffer.
    void Finish();
    // The buffer is about to be freed: when it is the one bound, the spare buffer takes over.
    void Release(const uint8_t* rgba);

private:
    GLOffscreen() = default;
    bool BindSpare();

    osmesa_context* context_ = nullptr;
    std::array<uint8_t, 4> spare_{};
    const uint8_t* bound_ = nullptr;
};
