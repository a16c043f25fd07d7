#pragma once
// A fresh runtime per test on the fixed 1/60 s step, plus a component that writes down every
// lifecycle call it receives into a shared journal.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine_test.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

namespace ph::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

private:
    Journal* journal_;
    std::string label_;
};

class RuntimeTest : public EngineTest {
protected:
    void SetUp() override { runtime = std::make_unique<Runtime>(); }
    void TearDown() override { runtime.reset(); }

    // Frames at 1/60 s, so "frame n" below means the n-th call of Frame().
    void Frames(int count) { runtime->RunFrames(count); }
    Journal Take() { return std::exchange(journal, {}); }

    std::unique_ptr<Runtime> runtime;
    Journal journal;
};

}  // namespace ph::testing
