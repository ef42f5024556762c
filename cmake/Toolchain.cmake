# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

option(QUILLORY_WERROR "Stop the build at any warning" ON)
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(QUILLORY_WERROR)
    add_compile_options(-Werror)
endif()
add_compile_options(-fno-semantic-interposition)
# No fused multiply-add: content and seeded play come out the same on every processor.
add_compile_options(-ffp-contract=off)

set(QUILLORY_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
if(QUILLORY_SANITIZERS)
    add_compile_options(-fsanitize=${QUILLORY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUILLORY_SANITIZERS})
endif()
# What ThreadSanitizer is told wherever the build runs a program of its own: the content builder and the tests.
set(QUILLORY_TSAN_OPTIONS "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/thread-sanitizer.supp")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT QUILLORY_SANITIZERS)
    add_link_options(-fuse-ld=mold)
endif()

# Sets `variable` to every C++ source below the given folders, so that a new file needs no entry in a list.
function(quillory_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()
