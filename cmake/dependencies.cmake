# The libraries of the stack, found once for the whole tree.
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Bullet REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Threads REQUIRED)
if(AVENIDA_TESTS)
    find_package(GTest REQUIRED)
endif()
# The benchmark library: for the benchmarks, and for the tests of their summary tables (which
# also run in builds without benchmarks, such as the asan preset's).
if(AVENIDA_BENCH OR AVENIDA_TESTS)
    find_package(benchmark REQUIRED)
endif()

# Bullet through CMake's own find module (absolute paths, float build).
add_library(avenida_bullet INTERFACE)
target_include_directories(avenida_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(avenida_bullet INTERFACE ${BULLET_LIBRARIES})

include(${CMAKE_CURRENT_LIST_DIR}/graphics.cmake)

# Mesh simplification (the shadow passes' coarser copies of meshes).
find_package(meshoptimizer CONFIG REQUIRED)

# glTF models: Debian's shared tinygltf (built with its JSON and image readers).
find_package(TinyGLTF REQUIRED)
add_library(avenida_tinygltf INTERFACE)
target_link_libraries(avenida_tinygltf INTERFACE TinyGLTF::TinyGLTF)
target_include_directories(avenida_tinygltf SYSTEM INTERFACE /usr/include/stb)
