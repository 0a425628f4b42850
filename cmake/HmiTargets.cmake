# One call per target: a reader sees each target's sources and dependencies in a few lines.

include(${CMAKE_CURRENT_LIST_DIR}/HmiLayers.cmake)

set(HMI_WARNINGS -Wall -Wextra)

if(HMI_SANITIZE)
    # vptr checks misfire across Qt's plugin boundaries; everything else stays on and is fatal.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()
if(HMI_FUZZ)
    # The fuzz tree instruments the libraries too, so that the harnesses see coverage and memory errors
    # inside the code they drive, not only in their own file; every sanitizer report ends the run.
    # Optimised a little (as libFuzzer advises): unoptimised code with the sanitizers runs several times
    # slower, and the harnesses' worth is the inputs they try a second.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()
if(HMI_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# hmi_precompiled_headers(TARGET HEADER ...): with HMI_PRECOMPILED_HEADERS (the release tree) TARGET
# compiles the standard headers and the HEADERs (paths from the source root) most of its files include
# once, beforehand, instead of once a file. The test trees compile without them, so a file that compiles
# only because a precompiled header brought in what it lacks still fails there. It is given to the
# libraries of many small files that gain most (the part types: 2.5 s of CPU a file without, 0.8 s with);
# not to every target, since a changed include order moves GCC 12's inlining and with it its
# -Warray-bounds false alarms. (Unity batches would save more, but many files of a library keep
# file-local names of the same spelling, such as each part type's `Lines`, which one batch cannot hold.)
function(hmi_precompiled_headers name)
    if(NOT HMI_PRECOMPILED_HEADERS)
        return()
    endif()
    set(headers <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <string>
        <string_view> <vector>)
    foreach(header ${ARGN})
        list(APPEND headers ${PROJECT_SOURCE_DIR}/${header})
    endforeach()
    foreach(header ${headers})
        target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
endfunction()

# hmi_library(NAME [SHARED] SOURCES ... [DEPS ...] [QT])
function(hmi_library name)
    cmake_parse_arguments(A "SHARED;QT" "" "SOURCES;DEPS" ${ARGN})
    if(A_SHARED)
        add_library(${name} SHARED ${A_SOURCES})
    else()
        add_library(${name} STATIC ${A_SOURCES})
    endif()
    target_compile_options(${name} PRIVATE ${HMI_WARNINGS})
    list(GET A_SOURCES 0 first)
    hmi_layer_target(${name} ${first} "${A_DEPS}")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    if(A_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

# hmi_executable(NAME SOURCES ... [DEPS ...] [QT]): lands in the run folder.
function(hmi_executable name)
    cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE ${HMI_WARNINGS})
    list(GET A_SOURCES 0 first)
    hmi_layer_target(${name} ${first} "${A_DEPS}")
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HMI_RUN_DIR})
    if(A_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

# hmi_test(NAME SOURCES ... [DEPS ...] [QT] [XSERVER] [LABELS ...] [TIMEOUT SECONDS]): one GoogleTest
# program, each case a CTest test carrying the LABELS and a time-out (HMI_TEST_TIMEOUT unless given), so a
# hanging case fails however CTest is started, with or without a preset. QT programs get a main that
# creates the QApplication (offscreen platform) before the tests run. Programs labelled `threads` start
# threads: they join the `thread_tests` target, which the ThreadSanitizer pass of scripts/test.sh builds
# and runs alone.
if(HMI_TESTS AND NOT TARGET thread_tests)
    add_custom_target(thread_tests)
endif()
set(HMI_TEST_TIMEOUT 120 CACHE STRING "Seconds a test case may run before CTest stops it")
function(hmi_test name)
    cmake_parse_arguments(A "QT;XSERVER" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT ${HMI_TEST_TIMEOUT})
    endif()
    if(A_QT)
        add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
        target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
    else()
        add_executable(${name} ${A_SOURCES})
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    endif()
    target_compile_options(${name} PRIVATE ${HMI_WARNINGS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_compile_definitions(${name} PRIVATE
        HMI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HMI_BINARY_DIR="${CMAKE_BINARY_DIR}" HMI_RUN_DIR="${HMI_RUN_DIR}")
    if(A_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    # Programs that start their own X server run one at a time: an Xvfb shutting down removes its
    # socket after its lock file, so a second server starting then can lose the display it just took.
    set(lock "")
    if(A_XSERVER)
        set(lock RESOURCE_LOCK xserver)
    endif()
    # HMISIM_LANG=cn: the programs a test starts show the fixed texts whatever the machine's locale.
    # NO_PRETTY_VALUES: a parameterised case is named by its name generator ("Loading/BindingTest.X/Cached"), not by a dump
    # of its parameter's bytes.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "HMISIM_LANG=set:cn"
            TIMEOUT ${A_TIMEOUT} ${lock})
    if(A_LABELS)
        # The labels go on once the cases are discovered: passed through gtest_discover_tests, a list
        # of labels falls apart into separate arguments. A program not built yet has no labelled cases.
        set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
        file(WRITE ${labels_file} "if(DEFINED ${name}_TESTS)\n"
            "    set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${A_LABELS}\")\nendif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
    endif()
    if("threads" IN_LIST A_LABELS)
        add_dependencies(thread_tests ${name})
    endif()
endfunction()

# hmi_bench(NAME SOURCES ... [DEPS ...] [QT]): QT programs get a main that creates the
# QGuiApplication (offscreen platform) before the benchmarks run.
function(hmi_bench name)
    cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
    if(A_QT)
        add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/bench/support/qt_bench_main.cpp)
        target_link_libraries(${name} PRIVATE Qt6::Gui benchmark::benchmark)
    else()
        add_executable(${name} ${A_SOURCES})
        target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
    endif()
    target_compile_options(${name} PRIVATE ${HMI_WARNINGS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_compile_definitions(${name} PRIVATE
        HMI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HMI_RUN_DIR="${HMI_RUN_DIR}")
endfunction()

# hmi_fuzzer(NAME SOURCES ... [DEPS ...]): a libFuzzer harness, built only in the fuzz preset.
# Every harness joins the `fuzzers` target; scripts/fuzz.sh runs each one for a short while.
if(HMI_FUZZ AND NOT TARGET fuzzers)
    add_custom_target(fuzzers)
endif()
function(hmi_fuzzer name)
    if(NOT HMI_FUZZ)
        return()
    endif()
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE ${HMI_WARNINGS} -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzzers ${name})
endfunction()

# hmi_add_subdirectories(DIR ...): adds each listed folder; a listed folder without a CMakeLists.txt is
# an error, so a moved or misspelt folder cannot silently drop out of the build. Folders named in the
# cache list HMI_SKIP_DIRS (paths relative to the source root) are left out of a build tree on purpose.
function(hmi_add_subdirectories)
    foreach(dir ${ARGN})
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
        if(rel IN_LIST HMI_SKIP_DIRS)
            continue()
        endif()
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            file(RELATIVE_PATH list_file ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
            message(FATAL_ERROR "${rel}: listed in ${list_file}, but there is no ${rel}/CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()
