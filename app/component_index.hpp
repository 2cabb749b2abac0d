#pragma once
// The component index (docs/components.md), made from the registry itself: each registered
// component with what it does (its Summary line), the file that registers it, the docs page and
// section that tell about it and the shipped scenes that use it; each of its operations with the
// scenes that bind it or, when none does, who calls it (its CalledBy line). The faults are what
// keeps it whole: a component placed in no shipped scene, one with no summary or named in no docs
// page, an operation that nothing binds and nobody said who calls.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct IndexedOperation {
    std::string name;
    std::string argument;              // "none", "int", "object", ...
    std::vector<std::string> boundIn;  // scene names
    std::string calledBy;              // when no scene binds it
};

struct IndexedComponent {
    std::string name;
    std::string summary;
    std::string file;     // from the project's root: "game/jobs/trabalho.cpp"
    std::string docPage;  // "jobs.md", empty when no page names it
    std::string docSection;
    std::vector<std::string> scenes;  // shipped scenes that place it
    bool placeable = true;            // false for bases that are never placed themselves
    std::string placedBy;             // what places it when no scene file does
    std::vector<IndexedOperation> operations;
};

struct ComponentIndex {
    std::vector<IndexedComponent> components;
    std::vector<std::string> faults;  // one line each

    // docs/components.md as it should read.
    std::string Markdown() const;
    // The list of components and operations with where each is used, a line each.
    std::string Listing() const;
};

// Reads the scene list and its scenes under `root`/scenes, and the pages under `root`/docs.
ComponentIndex BuildComponentIndex(const std::filesystem::path& root);

}  // namespace app
