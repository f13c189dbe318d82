/*
 * Creates uniquely named hidden files in a target's folder and clears out those whose writers are
 * gone. The two halves share a name pattern and an advisory lock: creation locks the new file
 * through the returned descriptor, and cleanup deletes a matching file when it can take that lock
 * itself. The system drops the lock once the descriptor is closed, also when the process dies, so
 * a writer must keep it open while the file is in use.
 */
#include "formats/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kRandomLength = 6;
// Tries before giving up when every name drawn exists already.
constexpr int kAttempts = 100;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For the target "/u/scene" this is ".scene.", and a whole temporary name looks like
// ".scene.aB3xY9.tmp".
std::string Prefix(const std::string& target) { return "." + NameOf(target) + "."; }

std::string RandomCharacters() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kRandomLength] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No entropy to be had: the exclusive create still keeps names apart.
        const auto seed = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(time(nullptr));
        for (size_t i = 0; i < kRandomLength; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string text;
    // The subtraction leaves out the array's terminating null, which must not end up in a name.
    for (unsigned char byte : random) text.push_back(kAlphabet[byte % (sizeof kAlphabet - 1)]);
    return text;
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// A temporary whose lock can be taken has no writer; one still written is left alone.
void RemoveIfAbandoned(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return;
    struct stat info {};
    // The tests run in order, so the unlink is reached with the lock held on a regular file.
    // O_NOFOLLOW in the open above already refuses a symbolic link, and O_NONBLOCK avoids waiting
    // on a FIFO.
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && ::flock(file, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(file);
}

}  // namespace

int CreateTemporaryBeside(const std::string& target, uint32_t mode, std::string& path) {
    const std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path = Joined(folder, Prefix(target) + RandomCharacters() + std::string(kSuffix));
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                static_cast<mode_t>(mode));
        // Just a name collision is worth another draw; other errors, such as a missing folder,
        // return at once with path empty.
        if (file < 0 && errno == EEXIST) continue;
        if (file >= 0) ::flock(file, LOCK_EX | LOCK_NB);
        if (file < 0) path.clear();
        return file;
    }
    path.clear();
    errno = EEXIST;
    return -1;
}

bool IsTemporaryName(const std::string& target, std::string_view name) {
    const std::string prefix = Prefix(target);
    // The exact length keeps targets with similar names apart: ".a.b.XXXXXX.tmp" starts with the
    // prefix of "a" but has 15 characters instead of 13. The random characters themselves are not
    // checked.
    if (name.size() != prefix.size() + kRandomLength + kSuffix.size()) return false;
    return name.starts_with(prefix) && name.ends_with(kSuffix);
}

void RemoveAbandonedTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing.get()))
        if (IsTemporaryName(target, entry->d_name)) RemoveIfAbandoned(Joined(folder, entry->d_name));
}
