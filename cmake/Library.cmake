# pawhaven_library(NAME DIR [DEPS ...]): a static library of every .cpp below DIR.
# New files are picked up on the next build, so adding a source never touches a CMakeLists.
function(pawhaven_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# pawhaven_test(NAME DIR [DEPS ...]): one GoogleTest binary of every *_test.cpp below DIR, whose
# test_main.cpp gives each test fresh process state. Each test runs in its own process, and the whole
# binary also runs in one process in shuffled order under a few seeds, so no test leans on another.
function(pawhaven_test name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
    include(GoogleTest)
    # From the build folder, where the compiler ran, so paths made from __FILE__ resolve.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
    foreach(seed 11 23 37)
        add_test(NAME ${name}.shuffled.${seed} COMMAND ${name} --gtest_shuffle --gtest_random_seed=${seed}
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${name}.shuffled.${seed} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 900)
    endforeach()
endfunction()

# pawhaven_size_optimised(DIR GLOB... [EXCEPT GLOB...]): in release builds the sources below DIR that
# match a GLOB (and no EXCEPT glob) are compiled for size (-Os) instead of speed. For code that runs
# once, at start-up or when a scene is built, or on a rare event, never every frame:
# docs/rendering.md ("Code size") says what is, and how it was measured. They stay out of the
# link-time optimisation: there GCC let their size-optimised copies of shared templates (glm's
# vector products, std::string's constructors) stand for everyone's and then declined to inline
# them into the speed-optimised frame loop.
function(pawhaven_size_optimised dir)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR EMSCRIPTEN)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
    list(TRANSFORM arg_UNPARSED_ARGUMENTS PREPEND ${dir}/)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_UNPARSED_ARGUMENTS})
    if(arg_EXCEPT)
        list(TRANSFORM arg_EXCEPT PREPEND ${dir}/)
        file(GLOB_RECURSE excepted CONFIGURE_DEPENDS ${arg_EXCEPT})
        list(REMOVE_ITEM sources ${excepted})
    endif()
    set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS -Os -fno-lto)
endfunction()
