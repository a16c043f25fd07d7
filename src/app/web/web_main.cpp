// main() of the browser build. The page passes the command line in Module.arguments (the data folder,
// an automation script it fetched) and keeps the runtime alive after main() returns.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/web/web_app.h"

// Defined in web/library.js: linking it brings in the JavaScript SDL calls by name.
extern "C" void pawhaven_web_keep_sdl_js();

int main(int argc, char** argv) {
    pawhaven_web_keep_sdl_js();
    ph::AppOptions options;
    std::string message;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto exitCode = ph::ParseAppOptions(args, options, message)) {
        std::fprintf(*exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
        return *exitCode;
    }
    return ph::web::RunWebApp(options);
}
