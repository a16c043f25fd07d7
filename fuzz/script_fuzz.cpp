// Feeds arbitrary bytes to the automation script parser. Besides not crashing or hanging: every
// error names a line of the script with a reason, steps come in line order, and the echo of each
// step (its source) splits back into the words it was made from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/script.h"
#include "fuzz_support.h"

using ph::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;

    std::vector<ph::ScriptError> errors;
    const ph::Script script = ph::ParseScript(text, "fuzz.script", errors);

    int last = 0;
    for (const ph::ScriptError& error : errors) {
        Check(error.line > last && error.line <= lines);
        Check(!error.message.empty());
        last = error.line;
    }
    last = 0;
    for (const ph::Step& step : script.steps) {
        Check(step.line > last && step.line <= lines);
        last = step.line;
        Check(!step.source.empty());
        std::vector<std::string> words;
        std::string error;
        Check(ph::SplitWords(step.source, words, &error));
        // The echo reads back as one step of the same kind on its own line.
        std::vector<ph::ScriptError> again;
        const ph::Script echoed = ph::ParseScript(step.source, "echo.script", again);
        Check(again.empty() && echoed.steps.size() == 1);
        Check(echoed.steps[0].kind == step.kind && echoed.steps[0].source == step.source);
    }
    return 0;
}
