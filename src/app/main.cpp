#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_options.h"

int main(int argc, char** argv) {
    ph::AppOptions options;
    std::string message;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto exitCode = ph::ParseAppOptions(args, options, message)) {
        std::fprintf(*exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
        return *exitCode;
    }
    return ph::RunApp(options);
}
