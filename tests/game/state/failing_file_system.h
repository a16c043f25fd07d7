#pragma once
// A real file system that can be told to fail one step of the next file operations, the way a full
// disk, a yanked card or a read-only folder would.
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "game/state/file_system.h"

namespace ph::test {

enum class FsStep { Read, Create, Write, Sync, Close, Rename, SyncFolder };

class FailingFileSystem final : public FileSystem {
public:
    // The next `times` calls of `step` fail with `error`.
    void FailNext(FsStep step, int times = 1, std::errc error = std::errc::no_space_on_device) {
        step_ = step;
        failuresLeft_ = times;
        error_ = std::make_error_code(error);
    }
    int failuresLeft() const { return failuresLeft_; }

    std::error_code Read(const std::string& path, std::string& bytes, std::size_t maxBytes) override {
        if (Fails(FsStep::Read)) return error_;
        return real_.Read(path, bytes, maxBytes);
    }
    std::error_code Create(const std::string& path, Handle& handle) override {
        if (Fails(FsStep::Create)) return error_;
        return real_.Create(path, handle);
    }
    // A failed write still puts half the bytes down first, as a full disk does.
    std::error_code Write(Handle handle, std::string_view bytes) override {
        if (Fails(FsStep::Write)) {
            real_.Write(handle, bytes.substr(0, bytes.size() / 2));
            return error_;
        }
        return real_.Write(handle, bytes);
    }
    std::error_code Sync(Handle handle) override {
        if (Fails(FsStep::Sync)) return error_;
        return real_.Sync(handle);
    }
    // A failed close still releases the descriptor, as close(2) does.
    std::error_code Close(Handle handle) override {
        const std::error_code closed = real_.Close(handle);
        if (Fails(FsStep::Close)) return error_;
        return closed;
    }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        if (Fails(FsStep::Rename)) return error_;
        return real_.Rename(from, to);
    }
    std::error_code SyncFolder(const std::string& folder) override {
        if (Fails(FsStep::SyncFolder)) return error_;
        return real_.SyncFolder(folder);
    }
    std::error_code Remove(const std::string& path) override { return real_.Remove(path); }

private:
    bool Fails(FsStep step) {
        if (step != step_ || failuresLeft_ == 0) return false;
        --failuresLeft_;
        return true;
    }

    FileSystem& real_ = RealFileSystem();
    FsStep step_ = FsStep::Read;
    int failuresLeft_ = 0;
    std::error_code error_;
};

}  // namespace ph::test
