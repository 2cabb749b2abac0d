// Types register in one spelling, the one engine/core/registration.hpp shows (a constant named
// after the class), and only .cpp files include the registration header: class headers
// forward-declare TypeBuilder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Root() {
    const char* dir = std::getenv("AVENIDA_SOURCE_DIR");
    return fs::absolute(dir ? dir : ".").lexically_normal();
}

TEST(RegistrationSpelling, OneSpellingAndNoHeaderIncludesTheRegistration) {
    // Group 1 is the class with its namespaces, group 2 the constant's name after the k.
    const std::regex registration(
        R"re(^const engine::Registration<([\w:]+)> k(\w+)\("[^"]*"\);$)re");
    int registrations = 0;
    for (const char* folder : {"engine", "game", "app", "tools", "tests", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
            if (!entry.is_regular_file()) continue;
            const fs::path& path = entry.path();
            const std::string ext = path.extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const std::string name = fs::relative(path, Root()).string();
            if (name == "engine/core/registration.hpp" ||
                name == "tests/tree/registration_spelling_test.cpp")
                continue;  // they show the spelling
            std::ifstream in(path);
            std::string line;
            // Counts physical lines, so the joined line below must add one of its own to keep
            // failure messages right.
            for (int number = 1; std::getline(in, line); ++number) {
                if (line.empty()) continue;
                std::string next;
                // Joins a registration broken after its opening bracket with its indented second
                // line, so that the pattern, which must match a whole line, sees one statement.
                if (line.back() == '(' && std::getline(in, next)) {  // wrapped at the name
                    ++number;
                    line += next.substr(next.find_first_not_of(' '));
                }
                if (ext == ".hpp" &&
                    (folder == std::string("engine") || folder == std::string("game"))) {
                    EXPECT_NE(line, "#include \"engine/core/registration.hpp\"")
                        << name << ": forward-declare TypeBuilder instead";
                }
                // Skips lines with no registration, lines that begin as comments, and lines that
                // also name TypeBuilder; what is left must be a registration.
                if (line.find("Registration<") == std::string::npos || line.rfind("//", 0) == 0 ||
                    line.find("TypeBuilder") != std::string::npos)
                    continue;
                ++registrations;
                std::smatch m;
                // An assertion, since the groups read below exist only after a match; the first
                // misspelling ends the test.
                ASSERT_TRUE(std::regex_match(line, m, registration))
                    << name << ":" << number << ": " << line;
                const std::string type = m[1];
                // For app::Lamp the last colon is at 4, so the name starts at 5: Lamp. With no
                // colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
                EXPECT_EQ(m[2].str(), type.substr(type.rfind(':') + 1))
                    << name << ":" << number << ": the constant is named after the class";
            }
        }
    }
    // Guards against a scan that matches nothing and would otherwise pass.
    EXPECT_GT(registrations, 100) << "no registrations found under " << Root();
}

}  // namespace
