// main() of the browser build. The page passes the command line in Module.arguments (the data folder,
// an automation script it fetched) and keeps the runtime alive after main() returns.

#include "app/app_options.h"
#include "app/web/web_app.h"

// Defined in web/library.js: linking it brings in the JavaScript SDL calls by name.
extern "C" void pawhaven_web_keep_sdl_js();

int main(int argc, char** argv) {
    pawhaven_web_keep_sdl_js();
    ph::AppOptions options;
    if (const auto exitCode = ph::ParseCommandLine(argc, argv, options)) return *exitCode;
    return ph::web::RunWebApp(options);
}
