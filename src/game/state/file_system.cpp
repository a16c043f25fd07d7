#include "game/state/file_system.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace ph {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class PosixFileSystem final : public FileSystem {
public:
    std::error_code Read(const std::string& path, std::string& bytes, std::size_t maxBytes) override {
        bytes.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return LastError();
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                // Checked while reading rather than by size first: the file may grow meanwhile.
                if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                    ::close(fd);
                    bytes.clear();
                    return std::make_error_code(std::errc::file_too_large);
                }
                bytes.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                const std::error_code error = LastError();
                ::close(fd);
                return error;
            }
        }
        ::close(fd);
        return {};
    }

    std::error_code Create(const std::string& path, Handle& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle < 0 ? LastError() : std::error_code{};
    }

    std::error_code Write(Handle handle, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(handle, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return LastError();
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return {};
    }

    std::error_code Sync(Handle handle) override {
        return ::fsync(handle) == 0 ? std::error_code{} : LastError();
    }

    std::error_code Close(Handle handle) override {
        // No retry on EINTR: on Linux the descriptor is gone either way.
        return ::close(handle) == 0 ? std::error_code{} : LastError();
    }

    std::error_code Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
    }

    // The folder stays open between saves: opening it anew each time costs as much as the sync on
    // fast storage. The game's data folder lives for the whole run.
    std::error_code SyncFolder(const std::string& folder) override {
        const std::string& name = folder.empty() ? std::string(".") : folder;
#ifdef __EMSCRIPTEN__
        // In the browser the device is IndexedDB: the page copies the folder's changes there (web/pre.js).
        EM_ASM(
            {
                if (Module.pawhavenPersist) Module.pawhavenPersist(UTF8ToString($0));
            },
            name.c_str());
        return {};
#endif
        if (folderFd_ < 0 || name != folderName_) {
            if (folderFd_ >= 0) ::close(folderFd_);
            folderName_.clear();
            folderFd_ = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd_ < 0) return LastError();
            folderName_ = name;
        }
        // Some file systems cannot sync a folder at all (EINVAL); the rename is then as durable as
        // that file system makes it, and there is nothing better to do.
        if (::fsync(folderFd_) == 0 || errno == EINVAL) return {};
        const std::error_code error = LastError();
        ::close(folderFd_);  // reopen next time, in case the folder was replaced
        folderFd_ = -1;
        return error;
    }

    std::error_code Remove(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
    }

private:
    int folderFd_ = -1;
    std::string folderName_;
};

}  // namespace

FileSystem& RealFileSystem() {
    static PosixFileSystem fs;
    return fs;
}

const char* ReplaceStepName(ReplaceStep step) {
    switch (step) {
        case ReplaceStep::None:
            return "none";
        case ReplaceStep::Create:
            return "create";
        case ReplaceStep::Write:
            return "write";
        case ReplaceStep::Sync:
            return "sync";
        case ReplaceStep::Close:
            return "close";
        case ReplaceStep::Rename:
            return "rename";
        case ReplaceStep::SyncFolder:
            return "folder sync";
    }
    return "?";
}

std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

ReplaceResult ReplaceFile(FileSystem& fs, const std::string& folder, const std::string& path,
                          std::string_view bytes) {
    const std::string temporary = TemporaryPathFor(path);
    FileSystem::Handle handle = FileSystem::kNoHandle;
    // Until the rename, `path` is untouched; a failed attempt removes its half-written temporary.
    auto fail = [&](ReplaceStep step, std::error_code error) {
        if (handle != FileSystem::kNoHandle) fs.Close(handle);
        fs.Remove(temporary);
        return ReplaceResult{step, error};
    };

    if (auto error = fs.Create(temporary, handle)) {
        handle = FileSystem::kNoHandle;
        return fail(ReplaceStep::Create, error);
    }
    if (auto error = fs.Write(handle, bytes)) return fail(ReplaceStep::Write, error);
    if (auto error = fs.Sync(handle)) return fail(ReplaceStep::Sync, error);
    const FileSystem::Handle closing = handle;
    handle = FileSystem::kNoHandle;
    if (auto error = fs.Close(closing)) return fail(ReplaceStep::Close, error);
    if (auto error = fs.Rename(temporary, path)) return fail(ReplaceStep::Rename, error);
    if (auto error = fs.SyncFolder(folder)) return ReplaceResult{ReplaceStep::SyncFolder, error};
    return {};
}

}  // namespace ph
