#pragma once

// "Directory Info": the host's folders by kind.
inline constexpr const char* kContentDirectory = "Content";

struct DirectoryInfo {
    static constexpr const char* kName = "Directory Info";

    // The folder of that kind (kContentDirectory is the only one asked for), or null.
    const char* (*directory)(const char* kind);
};
