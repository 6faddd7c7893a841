# Helpers shared by every target: one library per folder, one test executable per library.

set(QB_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/qb_pch.h)
set(QB_TEST_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/qb_test_pch.h)

function(qb_add_tree root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${rel})
  endforeach()
endfunction()

# The files of the current folder and of subfolders that are not targets of their own.
function(qb_collect_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS nested)
    get_filename_component(ndir ${n} DIRECTORY)
    list(FILTER files EXCLUDE REGEX "^${ndir}/")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# "src/core/data/models" -> "core_data_models"
function(qb_folder_name out root)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Every target compiles with the same options and definitions: that is what lets them all reuse the one
# precompiled header built for them.
function(qb_compile_options target)
  # g++ 12 reports coroutine frames in unity files as having no linkage.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-subobject-linkage)
  if(QB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QB_SANITIZE)
    # Line tables are all a sanitizer report needs, at a fraction of the object and link size; without
    # their columns a file compiles 4 % faster.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined -g1 -gno-column-info)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND (QB_SANITIZE OR CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"))
    # Once it optimises (the sanitizers' -Og too), g++ 12 takes a std::optional moved, assigned or compared
    # while empty, and a std::stop_source, inside libstdc++'s and Qt's headers for "maybe uninitialized"
    # (GCC bug 80635 and its kin); the warning needs optimisation, so the debug build keeps it.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ collects its garbage every few hundred megabytes, a tenth of a large unity file's compile; a
    # gigabyte before the first collection saves most of that for about half a gigabyte more memory.
    target_compile_options(${target} PRIVATE --param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# One precompiled header in a target of its own, built with the options its users share: `tune` names the
# function that adds those beyond the common ones; the rest of the arguments are what it links for its headers.
function(qb_precompiled_header target header tune)
  add_library(${target} OBJECT ${CMAKE_BINARY_DIR}/qb_pch_anchor.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  qb_compile_options(${target})
  cmake_language(CALL ${tune} ${target})
  target_precompile_headers(${target} PRIVATE ${header})
endfunction()

# The precompiled headers: qb_pch for the libraries and programs, qb_tool_pch for the benchmarks and tools
# of a sanitizer build, qb_test_pch (adding GoogleTest, GoogleMock, QCoro and QtWidgets) for the tests.
function(qb_add_precompiled_headers)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qb_pch_anchor.cpp CONTENT "// Anchors the shared precompiled headers.\n")
  qb_precompiled_header(qb_pch ${QB_PCH_HEADER} qb_library_optimisation Qt6::Core nlohmann_json::nlohmann_json)
  if(QB_SANITIZE)
    qb_precompiled_header(qb_tool_pch ${QB_PCH_HEADER} qb_uninstrumented Qt6::Core nlohmann_json::nlohmann_json)
  endif()
  if(QB_TEST_SUPPORT)
    qb_precompiled_header(qb_test_pch ${QB_TEST_PCH_HEADER} qb_test_instrumentation Qt6::Widgets QCoro6::Core
      nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  endif()
endfunction()

# Sanitizers are made to run optimised: in a sanitizer build the code of src/ (and the programs sharing its
# precompiled header) compiles at -Og, which takes a third off the tests' run for a few percent more build.
# Test code, which runs once, stays at -O0.
function(qb_library_optimisation target)
  if(QB_SANITIZE)
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

function(qb_common_options target)
  qb_compile_options(${target})
  qb_library_optimisation(${target})
  target_precompile_headers(${target} REUSE_FROM qb_pch)
endfunction()

# Benchmarks and tools are in the sanitizer build to keep them compiling and, for the benchmarks, to run
# once: they are timed in a release build (scripts/bench), and neither a benchmark's nor a tool's own code
# is what the run checks. Their code goes uninstrumented and without line tables, at a fraction of the
# compile, through a precompiled header of its own; the libraries they link keep every check, whose
# runtimes the link still brings.
function(qb_uninstrumented target)
  target_compile_options(${target} PRIVATE -fno-sanitize=all -g0)
endfunction()

function(qb_tool_options target)
  if(NOT QB_SANITIZE)
    qb_common_options(${target})
    return()
  endif()
  qb_compile_options(${target})
  qb_uninstrumented(${target})
  target_precompile_headers(${target} REUSE_FROM qb_tool_pch)
endfunction()

# Test code runs once per test: its AddressSanitizer checks are calls instead of inline code, the same
# checks in a tenth less compile time. It goes without line tables, another 9 %: a report still names the
# test's function, an undefined-behaviour report its file and line, and a failed expectation its own.
function(qb_test_instrumentation target)
  if(QB_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0 -g0)
  endif()
endfunction()

# Options of test code: the tests' precompiled header.
function(qb_test_options target)
  qb_compile_options(${target})
  qb_test_instrumentation(${target})
  target_precompile_headers(${target} REUSE_FROM qb_test_pch)
endfunction()

# qb_library(DEPS <targets...>): the static library of the current folder, named qb_<path>.
function(qb_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  qb_folder_name(name src)
  set(target qb_${name})
  qb_collect_sources(sources)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h|qrc)$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT compiled)
    # A library of headers only (or one not started yet).
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  qb_common_options(${target})
endfunction()

# qb_test(DEPS <targets...> [LABELS <labels...>] [COST <seconds>]): the test executable of the current
# folder. COST, about the seconds its run takes, lets ctest start the longest runs first before it has
# timed runs of its own: on a fresh build the profile tests, started last, ran alone for the suite's last
# twenty seconds.
function(qb_test)
  cmake_parse_arguments(ARG "" "COST" "DEPS;LABELS" ${ARGN})
  qb_folder_name(name tests)
  set(target test_${name})
  qb_collect_sources(sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE qb_test_support ${ARG_DEPS})
  qb_test_options(${target})
  if(QB_CTEST_PER_EXECUTABLE)
    # GoogleTest still names every failing test in the output ctest shows on failure.
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=0)
    set_tests_properties(${target} PROPERTIES LABELS "${name};${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_COST)
      set_tests_properties(${target} PROPERTIES COST ${ARG_COST})
    endif()
    return()
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${name}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # The discovery passes its properties on as one flat list, where a second label would be read as a
  # property name: further labels go on the discovered tests once ctest has read their list.
  if(ARG_LABELS)
    set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
    file(WRITE ${label_file}
      "if(DEFINED ${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${name};${ARG_LABELS}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
  endif()
endfunction()

# qb_bench(DEPS <targets...> [INCLUDES <folders...>] [DEFINITIONS <definitions...>] [NEEDS <targets...>]
# [COST <seconds>]): the benchmark executable of the current folder, built after the programs it starts
# (NEEDS). Benchmarks are timed in a release build (scripts/bench); wherever the tests build, each also runs
# once as a test (label bench), every benchmark for the least time Google Benchmark allows, so one that
# fails or can no longer set itself up fails the suite: the report of a benchmark's SkipWithError fails the
# test whatever the program's exit status. COST as for qb_test.
function(qb_bench)
  cmake_parse_arguments(ARG "" "COST" "DEPS;INCLUDES;DEFINITIONS;NEEDS" ${ARGN})
  qb_collect_sources(sources)
  qb_folder_name(name bench)
  set(target bench_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE benchmark::benchmark_main ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  qb_tool_options(${target})
  if(ARG_NEEDS)
    add_dependencies(${target} ${ARG_NEEDS})
  endif()
  if(NOT QB_BUILD_TESTS)
    return()
  endif()
  # Debian's libbenchmark 1.7 takes the time in seconds; at 0 each benchmark runs one iteration, unless
  # it asks for more itself.
  add_test(NAME ${target} COMMAND ${target} --benchmark_min_time=0)
  set_tests_properties(${target} PROPERTIES LABELS "bench;${name}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  if(ARG_COST)
    set_tests_properties(${target} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# Every target of the build, folder by folder.
function(qb_all_targets out)
  set(found "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND found ${targets})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# AUTOMOC compiles a file of moc output for every target, even one with no class for moc: that empty file
# still loads a precompiled header, about a second each. Targets none of whose files declares a
# meta-object go without; the others run moc through moc_project_includes.sh.
function(qb_moc_only_where_needed)
  get_target_property(QB_MOC Qt6::moc IMPORTED_LOCATION)
  set(moc ${CMAKE_BINARY_DIR}/moc_project_includes.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc_project_includes.sh.in ${moc} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  qb_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(NOT automoc OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(meta OFF)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(h|cpp)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      if(NOT EXISTS ${source})
        continue()  # generated, as the resource compiler's output
      endif()
      file(STRINGS ${source} lines REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
      if(lines)
        set(meta ON)
        break()
      endif()
    endforeach()
    if(NOT meta)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    else()
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
      qb_moc_in_unity_batch(${target})
    endif()
  endforeach()
endfunction()

# The moc output of a target compiles inside its unity file, which has parsed the headers it needs
# already, instead of as a file of its own.
function(qb_moc_in_unity_batch target)
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(mocs ${binary_dir}/${target}_autogen/mocs_compilation.cpp)
  set(wrapper ${binary_dir}/${target}_moc_unity.cpp)
  file(CONFIGURE OUTPUT ${wrapper} CONTENT "#include \"${mocs}\"\n")
  target_sources(${target} PRIVATE ${wrapper})
  set_source_files_properties(${mocs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
