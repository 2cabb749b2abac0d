# Sanitizer builds (the asan preset): every program carries the leak suppressions of
# tests/sanitizers/lsan.supp, compiled in as LeakSanitizer's default suppressions, so the tests,
# the game and the programs the tests start all read them with no environment to set. They name
# only system libraries (the GL driver, D-Bus); the project's own leaks still fail.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    return()
endif()
set(AVENIDA_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${AVENIDA_LSAN_SUPPRESSIONS})
file(READ ${AVENIDA_LSAN_SUPPRESSIONS} AVENIDA_LSAN_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan_suppressions.cpp.in
               ${PROJECT_BINARY_DIR}/lsan_suppressions.cpp @ONLY)
add_library(avenida_lsan_suppressions OBJECT ${PROJECT_BINARY_DIR}/lsan_suppressions.cpp)
link_libraries(avenida_lsan_suppressions)
