/*
 * Turns the parsed command line into an exit code: an error comes before --help, help before
 * --version, and the game starts only when none of them applies.
 */
#include "app/Application.h"
#include "app/Options.h"

#include <iostream>

int main(int argc, char** argv) {
    const app::ParseOutcome parsed = app::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "deepline: " << parsed.error << "\n\n" << app::usageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "deepline " << DEEPLINE_VERSION << '\n';
        return 0;
    }
    return app::runApplication(parsed.options);
}
