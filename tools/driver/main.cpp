// brontail-driver: runs the whole game headless from a script and prints its state as JSON.
// The options and commands are in DriverOptions.cpp (--help); the session in DriverSession.h.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/driver/DriverOptions.h"
#include "tools/driver/DriverSession.h"

namespace {

constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    driver::DriverOptions options;
    std::string error;
    if (!driver::parseDriverOptions(argc, argv, options, error)) {
        std::cerr << "brontail-driver: " << error << "\n\n" << driver::driverUsage();
        return kUsageError;
    }
    if (options.help) {
        std::cout << driver::driverUsage();
        return 0;
    }

    std::ifstream file;
    std::istringstream demo(driver::demoScript());
    std::istream* script = &demo;
    if (options.scriptPath == "-") {
        script = &std::cin;
    } else if (!options.scriptPath.empty()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(options.scriptPath, ignored)) {
            std::cerr << "brontail-driver: the script '" << options.scriptPath
                      << "' is a folder, not a file\n";
            return kUsageError;
        }
        file.open(options.scriptPath);
        if (!file) {
            std::cerr << "brontail-driver: cannot read the script '" << options.scriptPath << "'\n";
            return kUsageError;
        }
        script = &file;
    }

    driver::DriverSession session(std::cout);
    if (!session.prepare(options, error)) {  // the script's first command launches the game
        std::cerr << "brontail-driver: " << error << '\n';
        return kUsageError;
    }
    return session.runScript(*script, std::cerr);
}
