/*
 * Forwards its arguments unchanged to ReadWholeFile, so that function's size check, error text and
 * result apply here.
 */
#include "engine/core/asset_read.hpp"

#include "engine/core/file_read.hpp"

namespace engine {

bool ReadAsset(const std::filesystem::path& file, std::string& out, std::string& error,
               std::size_t maxBytes, std::string_view what) {
    return ReadWholeFile(file, out, error, maxBytes, what);
}

}  // namespace engine
