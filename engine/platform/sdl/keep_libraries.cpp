#include "engine/platform/sdl/keep_libraries.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine::platform {

void KeepLoadedLibrariesForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
    // RTLD_NOLOAD with RTLD_NODELETE marks a library that is already loaded as never unloaded.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine::platform
