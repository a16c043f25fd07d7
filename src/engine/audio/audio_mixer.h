#pragma once
// A mixer asset: a tree of groups (buses), volume parameters in decibels that attenuate the groups,
// and snapshots that move parameters to stored values.
//
// A group's gain is the sum of its parameters in dB, converted to linear, times its parent's gain.
// Snapshots glide each parameter they hold linearly in dB over the transition, on the audio clock
// (so -80 dB to 0 dB over 1 s stands at -40 dB after 0.5 s). A parameter set from code with SetFloat
// leaves snapshot control until ClearFloat, so a player's volume slider survives snapshot changes;
// only exposed parameters can be set or read by name.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ph {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    // Linear gain of this group and every group above it, as the parameters stand now.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    std::string name_;
    std::vector<std::size_t> parameters_;
};

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    const std::vector<std::pair<std::string, float>>& values() const { return values_; }
    // Makes this the active snapshot: every parameter it holds moves from where it stands now to the
    // stored value over `seconds` of audio time (0: at once).
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    std::string name_;
    std::vector<std::pair<std::string, float>> values_;
};

class AudioMixer {
public:
    // Mixers live behind shared pointers so a source's group keeps its mixer alive.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }

    // Authoring. The first group is the root ("Master"); later groups name their parent (root if empty).
    AudioMixerGroup& AddGroup(std::string name, std::string_view parent = {});
    // A volume parameter attenuating `group`, starting at `initialDb`.
    void AddParameter(std::string name, std::string_view group, float initialDb, bool exposed);
    // The first snapshot added is the start snapshot: it is active and applied at once.
    AudioMixerSnapshot& AddSnapshot(std::string name, std::vector<std::pair<std::string, float>> values);

    // The group by name, sharing ownership of this mixer; null (with an error) when absent.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    // The snapshot by name; null (with an error) when absent.
    AudioMixerSnapshot* FindSnapshot(std::string_view name);
    // The snapshot last transitioned to (or the start snapshot).
    const AudioMixerSnapshot* activeSnapshot() const { return active_; }

    // Exposed parameters by name, in dB. Set clamps to [-80, +20] and returns false when no exposed
    // parameter has that name; Get writes the value as it stands now.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // Hands a parameter set from code back to the snapshots.
    bool ClearFloat(std::string_view name);

    static void Register(std::string path, std::shared_ptr<AudioMixer> mixer);
    // The mixer at `path`, or null with an error naming the path.
    static std::shared_ptr<AudioMixer> Load(std::string_view path);

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    struct Parameter {
        std::string name;
        bool exposed = false;
        bool overridden = false;
        float overrideValue = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        double start = 0.0;
        double duration = 0.0;
    };
    float ValueOf(const Parameter& p) const;
    // Where the snapshots have the parameter now, whether or not code overrides it.
    float SnapshotValueOf(const Parameter& p) const;
    Parameter* FindParameter(std::string_view name, bool exposedOnly);
    const Parameter* FindParameter(std::string_view name, bool exposedOnly) const;
    void Transition(const AudioMixerSnapshot& snapshot, float seconds);

    std::weak_ptr<AudioMixer> self_;
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Parameter> parameters_;
    const AudioMixerSnapshot* active_ = nullptr;
};

}  // namespace ph
