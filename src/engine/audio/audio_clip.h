#pragma once
// A sound held in memory as float PCM in [-1, 1], channels interleaved. The game builds its clips in
// code at start-up; a clip may render its samples lazily on first use, so a run without an audio
// device (headless, tests) never pays for synthesis it does not hear.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ph {

class AudioClip {
public:
    using Renderer = std::function<std::vector<float>()>;

    // A clip whose samples are known now; `samples.size()` must be a multiple of `channels`.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    // A clip of `frames` sample frames whose samples `render` produces on the first data() call.
    AudioClip(std::string name, int frequency, int channels, std::size_t frames, Renderer render);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    std::size_t samples() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // Every sample, interleaved; renders them on the first call (thread-safe).
    const std::vector<float>& data() const;
    bool rendered() const { return rendered_; }

    // Registers a clip under a resource path ("Sounds/ButtonClick"); Load gives it back, or logs an
    // error naming the path and returns null.
    static void Register(std::string path, std::shared_ptr<const AudioClip> clip);
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::size_t frames_;
    mutable Renderer render_;
    mutable std::vector<float> data_;
    mutable std::once_flag once_;
    mutable bool rendered_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ph
