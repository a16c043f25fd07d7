# The browser build (emcmake, from tools/build-web): the game as build/web-game/pawhaven.{js,wasm,data}
# and the engine's core unit tests as a node program registered with CTest.
include(cmake/WebDependencies.cmake)
include(cmake/Library.cmake)

# C++ exceptions are caught in the game (settings files, JSON); clang 14's coroutines are still the
# experimental ones (engine/scheduling/coroutine_compat.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The fonts ship inside the page's preloaded data, in the build's data folder the engine looks in. It
# is not /data: that folder is the saved progress' IndexedDB mount, and all it holds is copied there.
set(PAWHAVEN_DATA_DIR /assets)
add_custom_target(pawhaven_assets)

enable_testing()
add_subdirectory(src)
# clang 14 crashes splitting the script runner's coroutines at -O2 and -O3; -Os compiles them.
set_source_files_properties(src/app/automation/script_runner.cpp TARGET_DIRECTORY pawhaven_app_lib
    PROPERTIES COMPILE_OPTIONS -Os)

file(GLOB web_app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
list(REMOVE_ITEM web_app_sources ${PROJECT_SOURCE_DIR}/src/app/web/web_main.cpp)
target_sources(pawhaven_app_lib PRIVATE ${web_app_sources})

set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_exports _main _ph_web_set_background _ph_web_probe _ph_web_saved_mismatch)
list(JOIN web_exports "," web_exports)
add_executable(pawhaven ${PROJECT_SOURCE_DIR}/src/app/web/web_main.cpp)
target_link_libraries(pawhaven PRIVATE pawhaven_app_lib)
target_link_options(pawhaven PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The renderer draws with core OpenGL ES 3.0 only. Enabling every extension the browser offers
    # costs a round trip to the GPU process per extension before the first frame.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sEXPORTED_FUNCTIONS=${web_exports} -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${PAWHAVEN_DATA_DIR}/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${PAWHAVEN_DATA_DIR}/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET pawhaven APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
    ${PROJECT_SOURCE_DIR}/web/library.js)

# The baseline page of bench/web_startup.mjs: one SDL2 + WebGL 2 frame, same toolchain, same SDL2.
add_executable(bare_frame ${PROJECT_SOURCE_DIR}/bench/web/bare_frame.c)
target_link_libraries(bare_frame PRIVATE SDL2::SDL2)
target_link_options(bare_frame PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js")

# The engine's core unit tests, and the browser glue's own, run under node. The executor's tests post
# from threads of their own, which the browser build does not have.
set(web_test_dirs core scheduling object tween timeline)
list(TRANSFORM web_test_dirs PREPEND ${PROJECT_SOURCE_DIR}/tests/engine/ OUTPUT_VARIABLE web_test_globs)
list(TRANSFORM web_test_globs APPEND /*_test.cpp)
file(GLOB web_test_sources CONFIGURE_DEPENDS ${web_test_globs} ${PROJECT_SOURCE_DIR}/tests/web/*_test.cpp)
list(FILTER web_test_sources EXCLUDE REGEX "executor_and_resources_test")
add_executable(web_unit_tests ${web_test_sources})
target_include_directories(web_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_sources(web_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/app/web/automation_report.cpp)
target_link_libraries(web_unit_tests PRIVATE pawhaven_engine GTest::gmock GTest::gtest GTest::gtest_main)
target_link_options(web_unit_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
find_program(NODE node REQUIRED)
add_test(NAME web_unit_tests COMMAND ${NODE} $<TARGET_FILE:web_unit_tests>)
