/*
 * Holds the content directory and serves it through a constant function table, whose static
 * callback finds its instance through SingleActive.
 */
#pragma once

#include <string>

#include "host/SingleActive.h"
#include "platform/DirectoryInfo.h"

// "Directory Info": the content directory, the only folder the plug-in asks for.
class DirectoryService : public SingleActive<DirectoryService> {
public:
    explicit DirectoryService(std::string contentDirectory) : content_(std::move(contentDirectory)) {}

    const std::string& ContentDirectory() const { return content_; }
    // May invalidate the pointer an earlier Directory call returned.
    void SetContentDirectory(std::string folder) { content_ = std::move(folder); }

    const DirectoryInfo* Table() const { return &kTable; }

private:
    static const char* Directory(const char* kind);

    static constexpr DirectoryInfo kTable{Directory};

    std::string content_;
};
