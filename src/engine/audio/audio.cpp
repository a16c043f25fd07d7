#include "engine/audio/audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {
struct State {
    NullAudioBackend nullBackend;
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> syncing;  // the list as Sync began; kept so a frame allocates nothing
    bool paused = false;
    double pausedAt = 0.0;     // audio time when the pause began
    double pausedTotal = 0.0;  // unscaled seconds spent paused so far
};

State& TheState() {
    static State state;
    return state;
}

double RawClock() {
    return Runtime::HasCurrent() ? static_cast<double>(Runtime::Current().clock().unscaledTime()) : 0.0;
}
}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = TheState();
    // Voice ids belong to the backend that issued them.
    for (AudioSource* source : std::vector<AudioSource*>(s.sources)) source->ReleaseVoicesFromBackend();
    s.backend = std::move(backend);
    if (s.backend && s.paused) s.backend->PauseAll(true);
}

void Audio::SetLateBackend(std::unique_ptr<AudioBackend> backend) {
    SetBackend(std::move(backend));
    for (AudioSource* source : std::vector<AudioSource*>(TheState().sources)) source->RestartLoopOnBackend();
}

RecordingAudioBackend& Audio::UseRecordingBackend() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *recording;
    SetBackend(std::move(recording));
    return ref;
}

AudioBackend& Audio::backend() {
    State& s = TheState();
    return s.backend ? *s.backend : s.nullBackend;
}

void Audio::Shutdown() {
    State& s = TheState();
    for (AudioSource* source : std::vector<AudioSource*>(s.sources)) source->Stop();
    s.backend.reset();
    // The audio clock starts again from the runtime's: a pause of the last run is not this one's.
    s.paused = false;
    s.pausedAt = 0.0;
    s.pausedTotal = 0.0;
}

double Audio::Now() {
    const State& s = TheState();
    if (s.paused) return s.pausedAt;
    return std::max(0.0, RawClock() - s.pausedTotal);
}

void Audio::PauseAll(bool paused) {
    State& s = TheState();
    if (paused == s.paused) return;
    if (paused) {
        s.pausedAt = Now();
        s.paused = true;
    } else {
        s.pausedTotal = RawClock() - s.pausedAt;
        s.paused = false;
    }
    backend().PauseAll(paused);
}

bool Audio::paused() {
    return TheState().paused;
}

void Audio::Sync() {
    // A source may untrack itself while syncing, so walk a copy.
    State& s = TheState();
    s.syncing.assign(s.sources.begin(), s.sources.end());
    for (AudioSource* source : s.syncing) source->SyncVoices();
}

void Audio::Track(AudioSource* source) {
    auto& sources = TheState().sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void Audio::Untrack(AudioSource* source) {
    auto& sources = TheState().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

}  // namespace ph
