#pragma once

#include <cstdint>

// Key codes, qualifier bits and mouse flags that the panel service hands to its callbacks.
// Printable keys arrive as their character codes.

inline constexpr int32_t kKeyTab = 9;
inline constexpr int32_t kKeyEnter = 13;
inline constexpr int32_t kKeyEscape = 27;
inline constexpr int32_t kKeyLeft = 4112;
inline constexpr int32_t kKeyRight = 4113;
inline constexpr int32_t kKeyUp = 4114;
inline constexpr int32_t kKeyDown = 4115;
inline constexpr int32_t kKeyDelete = 4128;
inline constexpr int32_t kKeyShift = 4193;    // the modifier keys themselves, pressed or released
inline constexpr int32_t kKeyControl = 4194;

// Qualifier bits (panel tag Qualifiers): keys and buttons held at the time of the event.
inline constexpr int32_t kQualifierControl = 1;
inline constexpr int32_t kQualifierShift = 2;
inline constexpr int32_t kQualifierAlt = 4;

// Mouse flags of the mouse callbacks.
inline constexpr int32_t kMousePrimary = 0x20;
inline constexpr int32_t kMouseSecondary = 0x40;
inline constexpr int32_t kMousePress = 0x80;  // clear for a release or a move
