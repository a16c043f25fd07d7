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
