# Run by ctest (label fuzz). MODE=build configures and builds every fuzzer with clang in its own
# folder (one test, which the others wait for). MODE=run runs the fuzzer NAME for SECONDS
# seconds over the seed folders SEEDS (the repository's own files; a fuzzer that makes seeds of
# its own writes them into <folder>/<NAME>/seeds first), with the dictionary DICT when given.
# Fails when the fuzzer finds a crash, a leak or an input that runs too long; the input is kept
# in <folder>/<NAME>/artifacts.
#   cmake -DMODE=build -DSOURCE_DIR=<repo> -DBINARY_DIR=<folder> -DCLANGXX=<clang++>
#         -DCLANG=<clang> -P run_fuzzer.cmake
#   cmake -DMODE=run -DSOURCE_DIR=<repo> -DBINARY_DIR=<folder> -DNAME=scene_fuzzer -DSECONDS=20
#         [-DSEEDS=<folder;...>] [-DDICT=<file>] [-DMAX_LEN=<bytes>] -P run_fuzzer.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var MODE SOURCE_DIR BINARY_DIR)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set")
    endif()
endforeach()

set(build_dir ${BINARY_DIR}/build)

if(MODE STREQUAL "build")
    foreach(var CLANGXX CLANG)
        if("${${var}}" STREQUAL "" OR "${${var}}" MATCHES "NOTFOUND$")
            message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set (clang missing? run ./avenida setup)")
        endif()
    endforeach()
    if(NOT EXISTS ${build_dir}/build.ninja)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/fuzz/project -B ${build_dir} -G Ninja
                    -DCMAKE_BUILD_TYPE=RelWithDebInfo
                    # -O1 with line tables: what libFuzzer advises, and a quicker build than -O2 -g
                    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
                    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
                    -DCMAKE_CXX_COMPILER=${CLANGXX}
                    -DCMAKE_C_COMPILER=${CLANG} -DAVENIDA_ROOT=${SOURCE_DIR}
            RESULT_VARIABLE status)
        if(status)
            file(REMOVE_RECURSE ${build_dir})
            message(FATAL_ERROR "the fuzzers' build could not be configured")
        endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build_dir} RESULT_VARIABLE status)
    if(status)
        message(FATAL_ERROR "the fuzzers did not build")
    endif()
    return()
endif()

foreach(var NAME SECONDS)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set")
    endif()
endforeach()
set(work ${BINARY_DIR}/${NAME})
set(corpus ${work}/corpus)
set(artifacts ${work}/artifacts)
set(made_seeds ${work}/seeds)
file(MAKE_DIRECTORY ${corpus} ${artifacts} ${made_seeds})

set(options -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${artifacts}/)
if(DICT)
    list(APPEND options -dict=${DICT})
endif()
if(MAX_LEN)
    list(APPEND options -max_len=${MAX_LEN})
endif()
# A seed folder the checkout does not have yet (git keeps no empty folders: data/models before
# the first model ships) is left out; libFuzzer would stop at it.
set(present_seeds "")
foreach(folder ${SEEDS})
    if(IS_DIRECTORY ${folder})
        list(APPEND present_seeds ${folder})
    endif()
endforeach()
# New inputs go to the corpus in the build folder; the repository's files are read only.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env AVENIDA_SOURCE_DIR=${SOURCE_DIR}
            AVENIDA_FUZZ_SEEDS=${made_seeds}
            ${build_dir}/${NAME} ${options} ${corpus} ${made_seeds} ${present_seeds}
    RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "${NAME} found a fault (exit ${status}); the input is in ${artifacts}")
endif()
