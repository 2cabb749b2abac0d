# Run by ctest (label fuzz): builds the scene fuzzer with clang in its own folder, then fuzzes
# the scene loader for SECONDS seconds, starting from the repository's own scenes. Fails when
# the fuzzer finds a crash, a leak or an input that runs too long; the input is kept in
# <build>/fuzz/artifacts.
#   cmake -DSOURCE_DIR=<repo> -DBINARY_DIR=<folder> -DCLANGXX=<clang++> -DCLANG=<clang>
#         -DSECONDS=60 -P run_fuzzer.cmake

foreach(var SOURCE_DIR BINARY_DIR CLANGXX CLANG SECONDS)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "" OR "${${var}}" MATCHES "NOTFOUND$")
        message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set (clang missing? run ./avenida setup)")
    endif()
endforeach()

set(build ${BINARY_DIR}/build)
set(corpus ${BINARY_DIR}/corpus)
set(artifacts ${BINARY_DIR}/artifacts)
file(MAKE_DIRECTORY ${corpus} ${artifacts})

if(NOT EXISTS ${build}/build.ninja)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/fuzz/project -B ${build} -G Ninja
                -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CLANGXX}
                -DCMAKE_C_COMPILER=${CLANG} -DAVENIDA_ROOT=${SOURCE_DIR}
        RESULT_VARIABLE status)
    if(status)
        file(REMOVE_RECURSE ${build})
        message(FATAL_ERROR "the fuzzer's build could not be configured")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "the fuzzer did not build")
endif()

# New inputs go to the corpus in the build folder; the repository's scenes are read only.
execute_process(
    COMMAND ${build}/scene_fuzzer -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 -dict=${SOURCE_DIR}/tests/fuzz/scene.dict
            -artifact_prefix=${artifacts}/ ${corpus} ${SOURCE_DIR}/scenes
    RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "the scene fuzzer found a fault (exit ${status}); the input is in ${artifacts}")
endif()
