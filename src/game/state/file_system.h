#pragma once
// The handful of file operations the saved progress needs, behind an interface so that tests can
// make any single step of a save fail and check what is left on disk.
#include <string>
#include <string_view>
#include <system_error>

namespace ph {

class FileSystem {
public:
    using Handle = int;
    static constexpr Handle kNoHandle = -1;

    virtual ~FileSystem() = default;

    // Reads the whole file into `bytes`; a missing file answers std::errc::no_such_file_or_directory,
    // one larger than `maxBytes` std::errc::file_too_large (without reading it all).
    virtual std::error_code Read(const std::string& path, std::string& bytes, std::size_t maxBytes) = 0;
    // Creates the file or truncates it, open for writing only.
    virtual std::error_code Create(const std::string& path, Handle& handle) = 0;
    // Writes all of `bytes` (a short write is retried, never reported as success).
    virtual std::error_code Write(Handle handle, std::string_view bytes) = 0;
    // Pushes the file's data to the device.
    virtual std::error_code Sync(Handle handle) = 0;
    virtual std::error_code Close(Handle handle) = 0;
    // Atomically replaces `to` with `from` (both in the same folder).
    virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
    // Pushes the folder's entries (a rename in it) to the device.
    virtual std::error_code SyncFolder(const std::string& folder) = 0;
    virtual std::error_code Remove(const std::string& path) = 0;
};

// The POSIX file system of the device; one per process.
FileSystem& RealFileSystem();

// The step of a file replacement that failed, for the warning that reports it.
enum class ReplaceStep { None, Create, Write, Sync, Close, Rename, SyncFolder };
const char* ReplaceStepName(ReplaceStep step);

struct ReplaceResult {
    ReplaceStep failedStep = ReplaceStep::None;
    std::error_code error;
    bool ok() const { return failedStep == ReplaceStep::None; }
    // True when `path` already holds the new bytes, even though the folder could not be synced.
    bool replaced() const { return ok() || failedStep == ReplaceStep::SyncFolder; }
};

// Replaces the file at `path` (inside `folder`) with `bytes` so that, whatever happens, the file holds
// either its old bytes or the new ones: the bytes go to `path`.tmp, are synced, and then renamed over
// `path`. A failure before the rename leaves `path` untouched and removes the temporary file.
ReplaceResult ReplaceFile(FileSystem& fs, const std::string& folder, const std::string& path,
                          std::string_view bytes);

// The temporary file ReplaceFile writes before renaming it over `path`.
std::string TemporaryPathFor(const std::string& path);

}  // namespace ph
