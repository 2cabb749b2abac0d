#pragma once
// Sanitizer builds only: keeps every shared library loaded so far (the GL driver, the X and sound
// libraries SDL opens) mapped until the process ends, so a leak report at exit can still name
// the library that leaked and the suppressions in tests/sanitizers/lsan.supp match it. Elsewhere
// it does nothing.

namespace engine::platform {

void KeepLoadedLibrariesForLeakReports();

}  // namespace engine::platform
