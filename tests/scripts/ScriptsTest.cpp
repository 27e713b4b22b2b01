// The repository's scripts as a new user meets them, run on a copy of the scripts with fake
// system tools first on the PATH (dpkg, dpkg-query, apt-get, sudo, cmake), so nothing is installed
// or built: the package check on a multi-arch machine (arm64 libraries installed beside the
// native ones), and what the play command builds and says.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// dpkg as on an amd64 machine with arm64 added: `-s NAME` of a package installed for both is
// refused as ambiguous, as the real one does.
constexpr const char* kFakeDpkg = R"(#!/bin/sh
case "$1" in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) echo arm64 ;;
  -s) echo "dpkg-query: error: --status needs a valid package name but '$2' is not: ambiguous package name '$2' with more than one installed instance" >&2; exit 2 ;;
  *) exit 2 ;;
esac
)";

// dpkg-query -W -f='${Architecture} ${db:Status-Abbrev}\n' NAME: each package has an amd64 and
// an arm64 instance installed, but for those named in $FAKE_ONLY_ARM64 (arm64 alone).
constexpr const char* kFakeDpkgQuery = R"(#!/bin/sh
[ "$1" = -W ] || exit 2
for name; do :; done
case " $FAKE_ONLY_ARM64 " in
  *" $name "*) printf 'arm64 ii \n' ;;
  *) printf 'amd64 ii \narm64 ii \n' ;;
esac
)";

// sudo runs what it is given (a CI machine that is not root asks it for apt-get).
constexpr const char* kFakeSudo = R"(#!/bin/sh
exec "$@"
)";

// apt-get and cmake write down how they were called; cmake's build makes the programs.
constexpr const char* kFakeAptGet = R"(#!/bin/sh
echo "apt-get $*" >> "$FAKE_LOG"
)";
constexpr const char* kFakeCmake = R"(#!/bin/sh
echo "cmake $*" >> "$FAKE_LOG"
if [ "$1" = --build ]; then
  mkdir -p build/default/tools/driver build/default/desktop
  for program in build/default/tools/driver/brontail-driver build/default/desktop/brontail-desktop; do
    printf '#!/bin/sh\necho "%s $*"\n' "$program" > "$program"
    chmod +x "$program"
  done
fi
)";

struct ScriptResult {
    int status = -1;
    std::string out;  // standard output and error together
    std::string log;  // what the fake apt-get and cmake were asked
};

class ScriptsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* script : {"setup.sh", "play.sh"}) {
            std::FILE* in = std::fopen((std::string(BRONTAIL_SOURCE_DIR "/scripts/") + script).c_str(), "r");
            ASSERT_NE(in, nullptr) << script;
            std::string text;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
            std::fclose(in);
            repo.write(std::string("scripts/") + script, text);
        }
        const std::pair<const char*, const char*> fakes[] = {{"dpkg", kFakeDpkg},
                                                             {"dpkg-query", kFakeDpkgQuery},
                                                             {"apt-get", kFakeAptGet},
                                                             {"cmake", kFakeCmake},
                                                             {"sudo", kFakeSudo}};
        for (const auto& [name, text] : fakes) ::chmod(tools.write(name, text).c_str(), 0755);
    }

    // Runs `command` in the copy, with the fakes first on the PATH and `environment` before it.
    ScriptResult run(const std::string& command, const std::string& environment = "") {
        const std::string line = "cd " + repo.path() + " && env PATH=" + tools.path() +
                                 ":/usr/bin:/bin FAKE_LOG=" + tools.file("log") +
                                 " DISPLAY= WAYLAND_DISPLAY= " + environment + " " + command + " 2>&1";
        ScriptResult result;
        std::FILE* program = popen(line.c_str(), "r");
        if (program == nullptr) return result;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, program) != nullptr) result.out += buffer;
        int status = pclose(program);
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        result.log = tools.read("log");
        return result;
    }

    testsupport::TempDir repo;
    testsupport::TempDir tools;
};

TEST_F(ScriptsTest, SetupFindsTheNativePackagesOfAMultiArchMachine) {
    ScriptResult everything = run("bash scripts/setup.sh");
    EXPECT_EQ(everything.status, 0) << everything.out;
    EXPECT_EQ(everything.log, "") << "nothing is missing: no apt-get, no sudo";
    EXPECT_EQ(run("bash scripts/setup.sh --check").status, 0);

    // Only the foreign instance of a library is no library for the build.
    const std::string onlyArm64 = "FAKE_ONLY_ARM64='libpng-dev zlib1g-dev'";
    ScriptResult check = run("bash scripts/setup.sh --check", onlyArm64);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "libpng-dev\nzlib1g-dev\n");
    ScriptResult install = run("bash scripts/setup.sh", onlyArm64);
    EXPECT_EQ(install.status, 0) << install.out;
    EXPECT_NE(install.log.find("apt-get install -y -q --no-install-recommends libpng-dev zlib1g-dev\n"),
              std::string::npos)
        << install.log;
}

TEST_F(ScriptsTest, PlayBuildsOnlyWhatPlayingNeedsAndSaysTheFirstBuildTakesAWhile) {
    ScriptResult first = run("bash scripts/play.sh --headless --seed 3");
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("the first build takes a few minutes"), std::string::npos) << first.out;
    EXPECT_NE(first.log.find("cmake --build --preset default -j"), std::string::npos) << first.log;
    EXPECT_NE(first.log.find("--target brontail-assets brontail-driver\n"), std::string::npos) << first.log;
    EXPECT_NE(first.out.find("build/default/tools/driver/brontail-driver --seed 3"), std::string::npos)
        << "the driver runs with the arguments: " << first.out;

    ScriptResult window = run("bash scripts/play.sh --desktop --frames 5");
    EXPECT_EQ(window.status, 0) << window.out;
    EXPECT_NE(window.log.find("--target brontail-assets brontail-driver brontail-desktop\n"),
              std::string::npos)
        << window.log;
    EXPECT_NE(window.out.find("build/default/desktop/brontail-desktop --frames 5"), std::string::npos)
        << window.out;
    EXPECT_EQ(window.out.find("first build"), std::string::npos) << "built before: " << window.out;
}

}  // namespace
