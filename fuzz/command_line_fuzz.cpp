// Feeds arbitrary command lines to the option parser: the input is split into arguments at NUL
// bytes. Besides not crashing or throwing, the parser either runs with values inside their bounds or
// stops with 0 (help, version) or 2 and a message that says why.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "fuzz_support.h"

using ph::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    if (size == 0) args.clear();

    ph::AppOptions options;
    std::string message;
    const std::optional<int> stop = ph::ParseAppOptions(args, options, message);
    if (!stop) {
        if (options.seconds)
            Check(std::isfinite(*options.seconds) && *options.seconds >= 0 && *options.seconds <= 1e6);
        if (options.frames) Check(*options.frames >= 0 && *options.frames <= 100000000);
        Check(options.windowWidth >= 64 && options.windowWidth <= 8192);
        Check(options.windowHeight >= 64 && options.windowHeight <= 8192);
        return 0;
    }
    Check(*stop == 0 || *stop == 2);
    Check(!message.empty());
    if (*stop == 2) Check(message.rfind("pawhaven: ", 0) == 0);
    // Bounds are said in plain numbers: no 309-digit largest double (unless the input wrote it).
    const std::string largest = "179769313486231";
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.find(largest) == std::string::npos) Check(message.find(largest) == std::string::npos);
    return 0;
}
