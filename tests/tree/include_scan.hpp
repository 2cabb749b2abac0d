#pragma once
// Follows a source file's #include lines through the project's own headers and names every
// platform library header it reaches, with the chain of project headers that leads there.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tree_test {

// A library the engine wraps, and how its headers are spelled: a name that starts with a prefix
// ("SDL", "unicode/") or equals a header ("sqlite3.h").
struct WrappedLibrary {
    std::string_view name;
    std::vector<std::string_view> prefixes;
};

// One platform header reached from a source file.
struct LibraryInclude {
    std::string library;
    std::string header;              // as written: "SDL.h"
    std::vector<std::string> chain;  // the file itself, then each project header on the way
};

// The library whose header `header` (the text between the quotes or brackets) is, or "".
std::string LibraryOf(std::string_view header, const std::vector<WrappedLibrary>& libraries);

// Every wrapped-library header `file` reaches. Quoted includes are project headers when they
// exist under `root` (or beside the including file); each header is read once per file.
std::vector<LibraryInclude> ScanIncludes(const std::filesystem::path& root,
                                         const std::filesystem::path& file,
                                         const std::vector<WrappedLibrary>& libraries);

}  // namespace tree_test
