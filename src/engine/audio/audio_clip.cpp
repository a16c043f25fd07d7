/*
 * Holds a clip's samples, either given up front or produced by a renderer on the first data()
 * call. Frame count and rate are fixed at construction, so length() is known before anything is
 * rendered, and data() makes the samples fit that count. Register and Load pass clips through
 * Resources by path.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ph {

// The fallbacks of 44100 and 1 keep the divisions here and in length() away from zero. frames_ is
// declared before data_, so it reads the sample count before the vector is moved away.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1),
      frames_(samples.size() / static_cast<std::size_t>(channels_)),
      data_(std::move(samples)),
      rendered_(true) {
    PH_ASSERT(frequency > 0 && channels > 0, "An AudioClip needs a positive frequency and channel count");
    // Drops a trailing partial frame: 7 samples in 2 channels make 3 frames, so 6 samples stay.
    data_.resize(frames_ * static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::size_t frames, Renderer render)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1),
      frames_(frames),
      render_(std::move(render)) {
    PH_ASSERT(frequency > 0 && channels > 0, "An AudioClip needs a positive frequency and channel count");
}

const std::vector<float>& AudioClip::data() const {
    // Concurrent first callers wait here until one has finished. If the renderer throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once_, [this] {
        if (render_) data_ = render_();
        // Frees whatever the renderer captured, since it is not needed again.
        render_ = nullptr;
        const std::size_t expected = frames_ * static_cast<std::size_t>(channels_);
        if (data_.size() != expected) {
            // The declared length is what the game already scheduled against; keep it.
            Debug::LogWarning(
                fmt::format("[audio] clip \"{}\" rendered {} samples, expected {}; padding or cutting", name_,
                            data_.size(), expected));
            data_.resize(expected, 0.0f);
        }
        rendered_ = true;
    });
    return data_;
}

void AudioClip::Register(std::string path, std::shared_ptr<const AudioClip> clip) {
    Resources::RegisterAsset<AudioClip>(std::move(path), std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    return Resources::LoadAsset<AudioClip>(path);
}

}  // namespace ph
