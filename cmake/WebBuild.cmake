# WebBuild - what the web build (emscripten) needs in place of the host's packages.
#
# The emscripten toolchain looks for packages only inside its own sysroot, so the Debian packages of header
# -only libraries are reached by their exact folder, without pkg-config (which would hand out the host's
# compiled libraries). Everything else comes from emscripten itself: its libc++, WebGL 2, OpenAL, html5.h.

# A content error is a C++ exception that the game catches and reports; without this flag emscripten turns
# every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The site that players download (the web-site preset) is optimised across the game's libraries at link
# time, which takes about a twelfth off its code. The node tests build without it: every test program's
# link would compile the whole game again, minutes each on two cores.
option(WORDRUN_WEB_LTO "Link-time optimisation of the web build (the web-site preset)" OFF)
if(WORDRUN_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

# clang 14 of this toolchain marks <experimental/coroutine>, the only coroutine header its libc++ has, as
# deprecated; platform/core/Coroutine.h picks it deliberately.
target_compile_options(wordrun_flags INTERFACE -Wno-deprecated-experimental-coroutine)

# A folder of links to single Debian header folders, so that adding it to the include path brings in
# exactly those headers and never the rest of the host's /usr/include.
set(WORDRUN_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${WORDRUN_HOST_HEADERS}")
function(wordrun_link_host_headers folder probe package)
  find_path(dir_${folder} "${folder}/${probe}" PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT dir_${folder})
    message(FATAL_ERROR "web build: ${folder}/${probe} is missing; install the Debian package ${package} "
                        "(scripts/setup does)")
  endif()
  file(CREATE_LINK "${dir_${folder}}/${folder}" "${WORDRUN_HOST_HEADERS}/${folder}" SYMBOLIC)
endfunction()
wordrun_link_host_headers(nlohmann json.hpp nlohmann-json3-dev)
wordrun_link_host_headers(stb stb_image.h libstb-dev)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WORDRUN_HOST_HEADERS}"
                                                                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${WORDRUN_HOST_HEADERS}")
set(WORDRUN_STB_INCLUDE_DIR "${WORDRUN_HOST_HEADERS}" CACHE PATH "Parent folder of stb/" FORCE)

# GoogleTest is built from the sources Debian ships with libgtest-dev; the tests run under node, with the
# host's files reachable (content folders, temporary files) through NODERAWFS.
if(WORDRUN_TESTS)
  set(WORDRUN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package libgtest-dev)")
  if(NOT EXISTS "${WORDRUN_GTEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "web build: the GoogleTest sources are missing at ${WORDRUN_GTEST_SOURCE}; install the "
                        "Debian packages libgtest-dev and libgmock-dev (scripts/setup does)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${WORDRUN_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()

# node 18 and later have fetch(), which this emscripten's loader then tries on the wasm file's path and
# fails; without it the loader reads the file directly.
find_program(WORDRUN_NODE node REQUIRED DOC "node, which runs the tests of the web build")
set(CMAKE_CROSSCOMPILING_EMULATOR "${WORDRUN_NODE};--no-experimental-fetch")

# The asset tools run on this machine, so they are built for it by the host's compiler in a build of
# their own (tools/ builds alone); their assets land where the game looks for generated assets. The native
# presets hold the tools to warnings as errors; here GCC's optimiser warnings would only stop the assets.
include(ExternalProject)
set(host_tool_args -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDRUN_TESTS=OFF -DWORDRUN_WERROR=OFF
    -DCMAKE_CXX_COMPILER=g++ "-DWORDRUN_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content")
if(DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  list(APPEND host_tool_args "-DCMAKE_CXX_COMPILER_LAUNCHER=$ENV{CMAKE_CXX_COMPILER_LAUNCHER}")
endif()
ExternalProject_Add(wordrun_assets
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools"
  BINARY_DIR "${CMAKE_BINARY_DIR}/host-tools"
  CMAKE_ARGS ${host_tool_args}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target wordrun_assets
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
file(CREATE_LINK "${CMAKE_BINARY_DIR}/host-tools/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
