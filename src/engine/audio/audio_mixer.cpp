/*
 * Computes mixer gains on demand: nothing ticks here, and each read works out a parameter's value
 * from its stored glide and the audio clock. Snapshots rewrite the glides through Transition,
 * SetFloat lays an override on top, and Gain combines the results up the group tree. Build a mixer
 * in order, groups first, then parameters, then snapshots, because each step looks up the earlier
 * ones by name.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/audio/decibels.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ph {
namespace {
// Resources hands out const assets; a mixer's parameters change at run time, so the asset is a holder.
struct MixerAsset {
    // Const does not reach through the pointer, so a const holder still gives out a mixer that can
    // be changed.
    std::shared_ptr<AudioMixer> mixer;
};

float ClampDb(float db) {
    return std::clamp(db, kSilenceDecibels, kMaxDecibels);
}
}  // namespace

// Walks from this group to the root, adding decibels within a group and multiplying linear gains
// between groups. A group without parameters adds 0 dB.
float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        float db = 0.0f;
        for (std::size_t index : g->parameters_) db += mixer_->ValueOf(mixer_->parameters_[index]);
        // The sum can fall below the floor that each value respects: two parameters at -50 dB give
        // -100, which is read as -80.
        gain *= DecibelsToLinear(std::max(db, kSilenceDecibels));
    }
    return gain;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    mixer_->Transition(*this, seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // A weak reference lets FindGroup share ownership without the mixer keeping itself alive.
    mixer->self_ = mixer;
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string_view parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = this;
    group->name_ = std::move(name);
    // The first group keeps a null parent, which ends the walk in Gain. Later groups can only hang
    // under an existing one, so the chain never forms a loop.
    if (!groups_.empty()) {
        group->parent_ = groups_.front().get();
        if (!parent.empty()) {
            auto it = std::find_if(groups_.begin(), groups_.end(),
                                   [parent](const auto& g) { return g->name_ == parent; });
            PH_ASSERT(it != groups_.end(), "AudioMixer::AddGroup: add the parent group before its children");
            if (it != groups_.end()) group->parent_ = it->get();
        }
    }
    groups_.push_back(std::move(group));
    // Groups are held by pointer, so this reference stays valid when the vector grows.
    return *groups_.back();
}

void AudioMixer::AddParameter(std::string name, std::string_view group, float initialDb, bool exposed) {
    auto it =
        std::find_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g->name_ == group; });
    PH_ASSERT(it != groups_.end(), "AudioMixer::AddParameter: add the group before its parameters");
    if (it == groups_.end()) return;
    Parameter p;
    p.name = std::move(name);
    p.exposed = exposed;
    // With duration left at 0, the parameter stands at this value until a snapshot moves it.
    p.from = p.to = ClampDb(initialDb);
    (*it)->parameters_.push_back(parameters_.size());
    // The group stored this position as an index, because growing the vector moves the parameters.
    // Entries must therefore keep their order.
    parameters_.push_back(std::move(p));
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name,
                                            std::vector<std::pair<std::string, float>> values) {
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->mixer_ = this;
    snapshot->name_ = std::move(name);
    snapshot->values_ = std::move(values);
    // Snapshots may move parameters that are not exposed, so the lookup accepts both kinds.
    for (const auto& [parameter, db] : snapshot->values_) {
        PH_ASSERT(FindParameter(parameter, false) != nullptr,
                  "AudioMixer::AddSnapshot: a snapshot names a parameter the mixer lacks");
    }
    snapshots_.push_back(std::move(snapshot));
    if (snapshots_.size() == 1) Transition(*snapshots_.front(), 0.0f);
    return *snapshots_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    for (const auto& g : groups_) {
        // The returned pointer aims at the group but counts as an owner of the whole mixer, so the
        // group's mixer_ and parent_ pointers stay valid while it is held.
        if (g->name_ == name) return std::shared_ptr<AudioMixerGroup>(self_.lock(), g.get());
    }
    Debug::LogError(fmt::format("[audio] mixer \"{}\" has no group \"{}\"", name_, name));
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) {
    for (const auto& s : snapshots_) {
        if (s->name_ == name) return s.get();
    }
    Debug::LogError(fmt::format("[audio] mixer \"{}\" has no snapshot \"{}\"", name_, name));
    return nullptr;
}

float AudioMixer::ValueOf(const Parameter& p) const {
    return p.overridden ? p.overrideValue : SnapshotValueOf(p);
}

float AudioMixer::SnapshotValueOf(const Parameter& p) const {
    // Applies an immediate change and avoids dividing by zero below.
    if (p.duration <= 0.0) return p.to;
    // Past the end t stays at 1, so a finished glide holds its target. While audio is paused the
    // clock stands still, and so does the glide.
    const double t = std::clamp((Audio::Now() - p.start) / p.duration, 0.0, 1.0);
    return p.from + (p.to - p.from) * static_cast<float>(t);
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name, bool exposedOnly) {
    for (Parameter& p : parameters_) {
        if (p.name == name && (p.exposed || !exposedOnly)) return &p;
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name, bool exposedOnly) const {
    return const_cast<AudioMixer*>(this)->FindParameter(name, exposedOnly);
}

// Parameters the snapshot does not name keep their current glide. Interrupting a 2 s glide from
// -80 to 0 dB after 0.5 s makes the new one start at -60 dB.
void AudioMixer::Transition(const AudioMixerSnapshot& snapshot, float seconds) {
    const double now = Audio::Now();
    for (const auto& [name, db] : snapshot.values_) {
        Parameter* p = FindParameter(name, false);
        if (!p) continue;
        // Starting from where it stands now keeps an interrupted transition free of jumps.
        p->from = SnapshotValueOf(*p);
        // The start value had to be computed first, because it depends on the target, start time
        // and duration overwritten from here on.
        p->to = ClampDb(db);
        p->start = now;
        p->duration = std::max(0.0f, seconds);
    }
    active_ = &snapshot;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    Parameter* p = FindParameter(name, true);
    if (!p) return false;
    // The glide fields are left alone, so snapshots keep moving underneath the override.
    p->overridden = true;
    p->overrideValue = ClampDb(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* p = FindParameter(name, true);
    if (!p) return false;
    decibels = ValueOf(*p);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = FindParameter(name, true);
    if (!p) return false;
    // The value jumps at once to wherever the snapshot glide stands now, without a fade from the
    // override.
    p->overridden = false;
    return true;
}

void AudioMixer::Register(std::string path, std::shared_ptr<AudioMixer> mixer) {
    Resources::RegisterAsset<MixerAsset>(std::move(path),
                                         std::make_shared<const MixerAsset>(MixerAsset{std::move(mixer)}));
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path) {
    auto asset = Resources::LoadAsset<MixerAsset>(path);
    return asset ? asset->mixer : nullptr;
}

}  // namespace ph
