# Shared build settings and the two helpers every folder uses.

add_library(farmshop_options INTERFACE)
# Designated initialisers leave unnamed members at their defaults on purpose, so the
# missing-field-initializers part of -Wextra is off.
target_compile_options(farmshop_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                  -Wold-style-cast -Woverloaded-virtual
                                                  -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict warnings inside std::string at -O2 (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(farmshop_options INTERFACE -Wno-restrict)
endif()
if(FARMSHOP_WERROR)
    target_compile_options(farmshop_options INTERFACE -Werror)
endif()
if(FARMSHOP_SANITIZE)
    target_compile_options(farmshop_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=undefined)
    target_link_options(farmshop_options INTERFACE -fsanitize=address,undefined)
endif()

# farmshop_expose(<target> <path>): lets the target and everything linking it include the
# repository folder or file at <path> under that path (#include "game/world/Player.h"), through a
# link in a folder of the build tree that holds only what the target exposes. The repository root
# is on no include path, so a header of a library that is not linked is not found.
function(farmshop_expose target path)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# farmshop_library(<target> [DEPS ...] [PRIVATE_DEPS ...]): one library per source folder, from
# every .cpp in it, exposing the folder. PRIVATE_DEPS are for its own sources only: the platform
# libraries the engine wraps, whose headers nothing above it may see. A folder with headers only
# becomes an interface library.
function(farmshop_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC farmshop_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE farmshop_options ${ARG_DEPS})
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    farmshop_expose(${target} ${folder})
endfunction()

# farmshop_tests(<target> [DEPS ...]): one GoogleTest executable from every .cpp in the folder.
function(farmshop_tests target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE farmshop_options farmshop_test_support ${ARG_DEPS}
                                            GTest::gtest GTest::gmock)
    # Tests find the designer data the way the game does. CTest clears FARMSHOP_DATA_ROOT so that
    # they check the build's own default and behave as when a test program is started by hand.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT_MODIFICATION "FARMSHOP_DATA_ROOT=unset:")
endfunction()
