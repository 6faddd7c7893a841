# The fonts and emoji pictures come from node_modules (scripts/install-deps runs npm ci at the versions
# package-lock.json pins) and are compiled into the library as resources under :/assets/. Each entry is
# "npm package|file in the package|resource name". A WOFF2 file named as a .ttf resource is unpacked
# here: FreeType would undo its Brotli compression at every start, and again for each font engine.
set(npm_modules ${CMAKE_SOURCE_DIR}/node_modules)
set(shipped_assets
  "source-code-pro|TTF/SourceCodePro-Regular.ttf|fonts/SourceCodePro-Regular.ttf"
  "source-code-pro|TTF/SourceCodePro-Medium.ttf|fonts/SourceCodePro-Medium.ttf"
  "source-code-pro|TTF/SourceCodePro-Semibold.ttf|fonts/SourceCodePro-Semibold.ttf"
  "source-code-pro|TTF/SourceCodePro-Bold.ttf|fonts/SourceCodePro-Bold.ttf"
  "inter-ui|web/Inter-Regular.woff2|fonts/Inter-Regular.ttf"
  "inter-ui|web/Inter-Medium.woff2|fonts/Inter-Medium.ttf"
  "inter-ui|web/Inter-SemiBold.woff2|fonts/Inter-SemiBold.ttf"
  "inter-ui|web/Inter-Bold.woff2|fonts/Inter-Bold.ttf"
  "lucide-static|font/lucide.ttf|fonts/lucide.ttf"
  "openmoji|color/svg/1F310.svg|emoji/1F310.svg"
  "openmoji|color/svg/1F1FA-1F1F8.svg|emoji/1F1FA-1F1F8.svg"
  "openmoji|color/svg/1F1F7-1F1FA.svg|emoji/1F1F7-1F1FA.svg")

# What the program ships and the names the licences page lists it under. A library's licence is its
# Debian package's copyright file, the package found from the file the build links (or, for a
# header-only library, a header it compiles in); an npm package's is its own licence file. Libraries
# whose packages carry the same text (Qt's modules from one source) share one entry.
set(shipped_libraries
  "Qt Core|Qt6::Core"
  "Qt Gui|Qt6::Gui"
  "Qt Widgets|Qt6::Widgets"
  "Qt Network|Qt6::Network"
  "Qt Svg|Qt6::Svg"
  "Qt HttpServer|Qt6::HttpServer"
  "Qt DBus|Qt6::DBus"
  "Qt WebSockets|Qt6::WebSockets"
  "libglvnd|OpenGL::OpenGL"
  "libglvnd|OpenGL::GLX"
  "QCoro|QCoro6::Core"
  "QCoro|QCoro6::Network"
  "QtKeychain|Qt6Keychain::Qt6Keychain"
  "SQLite|${QB_SQLITE}"
  "Fontconfig|Fontconfig::Fontconfig"
  "spdlog|spdlog::spdlog_header_only|spdlog/spdlog.h"
  "fmt|fmt::fmt-header-only|fmt/format.h"
  "nlohmann/json|nlohmann_json::nlohmann_json|nlohmann/json.hpp")
set(shipped_npm_packages
  "Source Code Pro|source-code-pro|LICENSE.md"
  "Inter|inter-ui|LICENSE.txt"
  "Lucide|lucide-static|LICENSE"
  "OpenMoji|openmoji|LICENSE.txt")

function(qb_debian_package_of file out)
  file(REAL_PATH "${file}" real)
  execute_process(COMMAND dpkg-query -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed OR NOT owner MATCHES "^([^:, ]+)")
    message(FATAL_ERROR "No Debian package owns ${real}: its licence cannot be shipped")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(qb_cxx_list out)
  set(items)
  foreach(item IN LISTS ARGN)
    list(APPEND items "QStringLiteral(\"${item}\")")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "{${joined}}" PARENT_SCOPE)
endfunction()

# The path of `file` in the installed npm package `package`; without it the build cannot go on.
function(qb_npm_file out package file)
  if(NOT EXISTS ${npm_modules}/${package}/${file})
    message(FATAL_ERROR "node_modules/${package}/${file} is missing: run scripts/install-deps (npm ci) first")
  endif()
  set(${out} ${npm_modules}/${package}/${file} PARENT_SCOPE)
endfunction()

# Each licence text, keyed by its content: "<names>|<sources>|<file>|<assets>" gathered per key.
set(license_keys)
function(qb_ship_license name source text)
  file(SHA256 "${text}" key)
  if(NOT key IN_LIST license_keys)
    set(license_keys ${license_keys} ${key} PARENT_SCOPE)
    set(license_${key}_file "${text}" PARENT_SCOPE)
    set(license_${key}_source ${source} PARENT_SCOPE)
  endif()
  set(names ${license_${key}_names})
  if(NOT name IN_LIST names)
    list(APPEND names "${name}")
  endif()
  set(license_${key}_names ${names} PARENT_SCOPE)
  set(sources ${license_${key}_sources})
  if(NOT source IN_LIST sources)
    list(APPEND sources "${source}")
  endif()
  set(license_${key}_sources ${sources} PARENT_SCOPE)
endfunction()

foreach(row IN LISTS shipped_libraries)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    list(GET parts 2 header)
    get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
    find_file(qb_header_probe ${header} PATHS ${includes} NO_DEFAULT_PATH NO_CACHE REQUIRED)
    set(file ${qb_header_probe})
    unset(qb_header_probe)
  else()
    get_target_property(file ${target} LOCATION)
  endif()
  qb_debian_package_of("${file}" package)
  if(NOT EXISTS /usr/share/doc/${package}/copyright)
    message(FATAL_ERROR "${target} comes from ${package}, which has no /usr/share/doc/${package}/copyright")
  endif()
  qb_ship_license("${name}" ${package} /usr/share/doc/${package}/copyright)
  # A copyright file names the full texts of common licences (the LGPL, the GPL) by their path on a
  # Debian system; those texts ship too, since the licences ask for a copy to go with the program.
  file(READ /usr/share/doc/${package}/copyright copyright)
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+_.-]*[A-Za-z0-9+]" references "${copyright}")
  list(REMOVE_DUPLICATES references)
  foreach(reference IN LISTS references)
    if(EXISTS ${reference})
      get_filename_component(common ${reference} NAME)
      qb_ship_license("${name}" ${common} ${reference})
    endif()
  endforeach()
endforeach()

foreach(row IN LISTS shipped_npm_packages)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 package)
  list(GET parts 2 text)
  qb_npm_file(path ${package} ${text})
  qb_ship_license("${name}" ${package} ${path})
endforeach()

# `name`, a .ttf, unpacked from the WOFF2 file `path` by woff2_decompress (which writes beside its input).
function(qb_unpack_woff2 path name)
  find_program(QB_WOFF2_DECOMPRESS woff2_decompress)
  if(NOT QB_WOFF2_DECOMPRESS)
    message(FATAL_ERROR "woff2_decompress is missing: run scripts/install-deps first")
  endif()
  get_filename_component(stem ${name} NAME_WE)
  get_filename_component(folder ${CMAKE_CURRENT_BINARY_DIR}/assets/${name} DIRECTORY)
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/woff2/${stem}.woff2)
  configure_file(${path} ${packed} COPYONLY)
  if(NOT EXISTS ${folder}/${stem}.ttf OR ${packed} IS_NEWER_THAN ${folder}/${stem}.ttf)
    execute_process(COMMAND ${QB_WOFF2_DECOMPRESS} ${packed} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed OR NOT EXISTS ${CMAKE_CURRENT_BINARY_DIR}/woff2/${stem}.ttf)
      message(FATAL_ERROR "Could not unpack ${path}")
    endif()
    file(MAKE_DIRECTORY ${folder})
    file(RENAME ${CMAKE_CURRENT_BINARY_DIR}/woff2/${stem}.ttf ${folder}/${stem}.ttf)
  endif()
endfunction()

# Fonts are read at start and stay stored as they are; the rest is compressed.
set(asset_files)
set(font_files)
foreach(row IN LISTS shipped_assets)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 package)
  list(GET parts 1 source)
  list(GET parts 2 name)
  qb_npm_file(path ${package} ${source})
  if(source MATCHES "\\.woff2$" AND name MATCHES "\\.ttf$")
    qb_unpack_woff2(${path} ${name})
  else()
    configure_file(${path} ${CMAKE_CURRENT_BINARY_DIR}/assets/${name} COPYONLY)
  endif()
  if(name MATCHES "^fonts/")
    list(APPEND font_files ${CMAKE_CURRENT_BINARY_DIR}/assets/${name})
  else()
    list(APPEND asset_files ${CMAKE_CURRENT_BINARY_DIR}/assets/${name})
  endif()
  list(APPEND assets_of_${package} ":/assets/${name}")
endforeach()

set(QB_SHIPPED_LICENSES)
foreach(key IN LISTS license_keys)
  set(resource licenses/${license_${key}_source}.txt)
  configure_file(${license_${key}_file} ${CMAKE_CURRENT_BINARY_DIR}/${resource} COPYONLY)
  list(APPEND asset_files ${CMAKE_CURRENT_BINARY_DIR}/${resource})
  set(assets)
  foreach(source IN LISTS license_${key}_sources)
    list(APPEND assets ${assets_of_${source}})
  endforeach()
  qb_cxx_list(names ${license_${key}_names})
  qb_cxx_list(sources ${license_${key}_sources})
  qb_cxx_list(assets ${assets})
  string(APPEND QB_SHIPPED_LICENSES
    "        {${names},\n         ${sources},\n         QStringLiteral(\":/${resource}\"),\n         ${assets}},\n")
endforeach()
qt_add_resources(qb_core_app shipped_assets PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${asset_files})
qt_add_resources(qb_core_app shipped_fonts PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${font_files}
  OPTIONS --no-compress)
configure_file(config/shipped_licenses.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/shipped_licenses.cpp @ONLY)
target_sources(qb_core_app PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/shipped_licenses.cpp)
