// The runtime's per-frame costs against the plain C++ they replace, measured in one run.
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/state/game_event.h"
#include "ratio_report.h"

namespace {
using namespace ph;

// The component under test, whose Update adds one to a counter, the same work as PlainTicking
// does, so the ratio of the two benchmarks shows what the runtime adds per component.
class Ticking : public Component {
public:
    static constexpr CallName kPing{"Ping"};
    const MethodTable& Methods() const override {
        static const MethodTable table = MethodTable::Of<Ticking>().Add(kPing, &Ticking::Ping);
        return table;
    }
    void Update() override { counter += 1; }
    void Ping() { counter += 2; }
    // Never finishes: each pass suspends for 3600 seconds, so a started routine stays pending
    // across the measured frames.
    Routine Wait() {
        for (;;) co_await Seconds{3600.0f};
    }
    long long counter = 0;
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
// Out of line, as a component's Update is: the compiler may not inline what it cannot see.
struct PlainTicking final : Plain {
    __attribute__((noinline)) void Update() override { counter += 1; }
    long long counter = 0;
};

void TickThousandComponents(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) GameObject::Create("T")->AddComponent<Ticking>();
    // Untimed frames first, so one-time work for the 1,000 new components stays out of the result.
    runtime.RunFrames(2);
    for (auto _ : state) runtime.Frame();
}
BENCHMARK(TickThousandComponents);

void ThousandVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<PlainTicking>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        // Makes the compiler treat the counters as read here, so it cannot merge or drop the
        // increments of successive iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ThousandVirtualCalls);

struct Receiver {
    long long counter = 0;
    __attribute__((noinline)) void Heard() { counter += 1; }
};

void RaiseWithTenHandlers(benchmark::State& state) {
    std::vector<Receiver> receivers(10);
    GameEvent<> event;
    // The handlers are bound to element addresses, so the vector gets its full size up front and
    // must not grow while the event is in use.
    for (auto& r : receivers) event.Subscribe(&r, &Receiver::Heard);
    for (auto _ : state) {
        event.Raise();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RaiseWithTenHandlers);

// Kept out of line so the baseline loop stays a real call, with ten more calls to Heard inside it.
__attribute__((noinline)) void CallTen(std::vector<Receiver>& receivers) {
    for (auto& r : receivers) r.Heard();
}

void TenDirectMemberCalls(benchmark::State& state) {
    std::vector<Receiver> receivers(10);
    for (auto _ : state) {
        CallTen(receivers);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TenDirectMemberCalls);

// A steady frame: nothing created or destroyed, 1,000 ticking components, 100 pending delayed
// calls and 100 waiting routines. It must not touch the heap.
void SteadyFrameAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    std::vector<Ticking*> ticking;
    for (int i = 0; i < 1000; ++i) ticking.push_back(GameObject::Create("T")->AddComponent<Ticking>());
    for (int i = 0; i < 100; ++i) {
        // The first 100 components each get one delayed call and one routine, both due after 3600
        // seconds, so they stay pending rather than fire.
        ticking[static_cast<size_t>(i)]->Invoke(Ticking::kPing, 3600.0f);
        ticking[static_cast<size_t>(i)]->StartCoroutine(ticking[static_cast<size_t>(i)]->Wait());
    }
    runtime.RunFrames(3);
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        // The count is read right around Frame, so allocations made elsewhere in the loop are left
        // out.
        const long long before = bench::Allocations();
        runtime.Frame();
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // The total is tested, not the average: 1 allocation in 1,000 frames shows as 0.001 but still
    // marks the benchmark as failed.
    if (allocations != 0) state.SkipWithError("a steady frame allocated on the heap");
}
BENCHMARK(SteadyFrameAllocations);

}  // namespace

int main(int argc, char** argv) {
    // Names must match the registered benchmarks exactly, as a pair with an unknown name is
    // skipped. With limit 3.0, 30 us against 10 us passes, while 31 us gives 3.1 and exit status
    // 1.
    return ph::bench::RunWithRatios(argc, argv,
                                    {
                                        {"tick 1,000 components / 1,000 virtual calls",
                                         "TickThousandComponents", "ThousandVirtualCalls", 3.0},
                                        {"raise with 10 handlers / 10 direct member calls",
                                         "RaiseWithTenHandlers", "TenDirectMemberCalls", 3.0},
                                    });
}
