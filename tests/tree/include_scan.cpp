/*
 * Walks the include graph of one source file depth first and collects the wrapped-library headers
 * it meets. ScanIncludes starts the walk, and each visited file's headers are either matched to a
 * library or, when quoted and found on disk, visited in turn. The visited set and the results are
 * shared by the whole walk, while the chain grows and shrinks with the recursion.
 */
#include "tests/tree/include_scan.hpp"

#include <fstream>
#include <optional>
#include <regex>
#include <set>

namespace tree_test {
namespace {

namespace fs = std::filesystem;

struct IncludeLine {
    std::string header;
    bool quoted = false;
};

std::vector<IncludeLine> ReadIncludes(const fs::path& file) {
    // Matches text alone, so an include in an inactive #if branch counts too.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeLine> out;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) out.push_back({m[2].str(), m[1].str() == "\""});
    return out;
}

std::optional<fs::path> ProjectHeader(const fs::path& root, const fs::path& from,
                                      const std::string& header) {
    // The root comes first: a file of the same name beside the includer is taken only when the
    // root has none.
    for (const fs::path& candidate : {root / header, from.parent_path() / header})
        if (fs::is_regular_file(candidate)) return candidate.lexically_normal();
    return std::nullopt;
}

struct Scan {
    const fs::path& root;
    const std::vector<WrappedLibrary>& libraries;
    std::set<fs::path> seen;
    std::vector<LibraryInclude> found;

    void Visit(const fs::path& file, std::vector<std::string>& chain) {
        // Marked before its includes are read, which ends cycles. A header reached by two routes
        // is therefore reported with the first chain only.
        if (!seen.insert(file).second) return;
        chain.push_back(fs::relative(file, root).string());
        for (const IncludeLine& inc : ReadIncludes(file)) {
            const std::string library = LibraryOf(inc.header, libraries);
            if (!library.empty()) {
                found.push_back({library, inc.header, chain});
                continue;
            }
            if (!inc.quoted) continue;
            if (const auto header = ProjectHeader(root, file, inc.header)) Visit(*header, chain);
        }
        chain.pop_back();
    }
};

}  // namespace

std::string LibraryOf(std::string_view header, const std::vector<WrappedLibrary>& libraries) {
    // The first matching library in list order wins.
    for (const WrappedLibrary& library : libraries)
        for (std::string_view prefix : library.prefixes)
            if (header.substr(0, prefix.size()) == prefix) return std::string(library.name);
    return "";
}

std::vector<LibraryInclude> ScanIncludes(const fs::path& root, const fs::path& file,
                                         const std::vector<WrappedLibrary>& libraries) {
    Scan scan{root, libraries, {}, {}};
    std::vector<std::string> chain;
    scan.Visit(fs::absolute(file).lexically_normal(), chain);
    return scan.found;
}

}  // namespace tree_test
