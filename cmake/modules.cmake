# Modules are OBJECT libraries so that every component's registration (a static object in the
# component's own .cpp) is linked into each program that uses the module. CMake links the objects
# of an OBJECT library only into targets that name it directly, so programs name their top modules
# through avenida_link(), which adds the whole dependency closure.

define_property(GLOBAL PROPERTY AVENIDA_MODULES BRIEF_DOCS "modules" FULL_DOCS "all modules")

# AVENIDA_ONLY: a list of folders (engine/core;engine/physics;tests/engine/physics) to configure
# instead of the whole tree, so one developer's half-written module cannot stop another's build.
set(AVENIDA_ONLY "" CACHE STRING "Configure only these folders (empty: everything)")

# avenida_subdirectories(parent dir ...): adds each dir that has a CMakeLists.txt and is selected.
function(avenida_subdirectories parent)
    foreach(dir ${ARGN})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            continue()
        endif()
        if(AVENIDA_ONLY AND NOT "${parent}/${dir}" IN_LIST AVENIDA_ONLY)
            continue()
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()

# avenida_module(name SOURCES a.cpp ... DEPS module ... LIBS library ... PUBLIC_LIBS library ...)
#   DEPS         the other modules this one uses; their headers and include paths pass on to
#                whoever uses this one.
#   LIBS         the platform libraries this module wraps (SDL, GL, Bullet, SQLite, ICU, ImGui,
#                glTF, ...). Linked PRIVATE: their headers, include paths and definitions reach this
#                module's own sources only, never a module or program that uses it; programs still
#                link the libraries. So the module's headers must not include them (keep such
#                includes in .cpp files or in a detail/ header only the module's sources include).
#   PUBLIC_LIBS  libraries that the module's own headers include, so every user compiles with
#                them: glm (engine/core/math.hpp) and nlohmann/json (the scene readers). Keep this
#                short; a platform library never goes here.
# A new library: find it in cmake/dependencies.cmake, add it to LIBS of the one module that wraps
# it, and add its header names to the list in tests/tree/include_boundary_test.cpp.
function(avenida_module name)
    cmake_parse_arguments(M "" "" "SOURCES;DEPS;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${name} OBJECT ${M_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_LIBS})
    set_property(GLOBAL PROPERTY AVENIDA_DEPS_${name} ${M_DEPS})
    set_property(GLOBAL APPEND PROPERTY AVENIDA_MODULES ${name})
    _avenida_check_headers(${name} "${M_LIBS}")
endfunction()

# Every header in a module's folder (not its detail/ folder) must compile on its own: the build
# compiles a file that includes it first, and twice, for each one (`<module>_headers`), with the
# flags the module's own sources get. AVENIDA_HEADER_CHECK=OFF skips it.
option(AVENIDA_HEADER_CHECK "Compile each module header alone as part of the build" ON)
function(_avenida_check_headers module libs)
    if(NOT AVENIDA_HEADER_CHECK)
        return()
    endif()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp)
    if(NOT headers)
        return()
    endif()
    set(sources "")
    foreach(header ${headers})
        string(MAKE_C_IDENTIFIER ${header} id)
        set(source ${PROJECT_BINARY_DIR}/header_check/${id}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT
            "// Generated: ${header} must compile alone and survive a second include.\n#include \"${header}\"\n#include \"${header}\"\n")
        list(APPEND sources ${source})
    endforeach()
    add_library(${module}_headers OBJECT ${sources})
    target_link_libraries(${module}_headers PRIVATE ${module} ${libs})
endfunction()

function(_avenida_closure out)
    set(result "")
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending m)
        if(NOT m IN_LIST result)
            list(APPEND result ${m})
            get_property(deps GLOBAL PROPERTY AVENIDA_DEPS_${m})
            list(APPEND pending ${deps})
        endif()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# avenida_link(target module ...): links the modules and everything they depend on.
function(avenida_link target)
    _avenida_closure(mods ${ARGN})
    target_link_libraries(${target} PRIVATE ${mods})
endfunction()

# avenida_test(name LABEL label SOURCES ... MODULES ...): a GoogleTest program whose cases carry
# the ctest label of their folder.
function(avenida_test name)
    cmake_parse_arguments(T "" "LABEL" "SOURCES;MODULES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    avenida_link(${name} ${T_MODULES})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${T_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "AVENIDA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# avenida_bench(name SOURCES ... MODULES ...): a Google Benchmark program; `./avenida bench`
# runs every program built this way.
function(avenida_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;MODULES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    avenida_link(${name} ${B_MODULES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${B_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# avenida_link_all(target): every module declared so far (the game program uses them all).
function(avenida_link_all target)
    get_property(mods GLOBAL PROPERTY AVENIDA_MODULES)
    target_link_libraries(${target} PRIVATE ${mods})
endfunction()
