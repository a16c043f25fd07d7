# The browser build's dependencies: C/C++ libraries that tools/web-dep built from Debian source
# packages with emscripten into PAWHAVEN_WEB_PREFIX, and the header-only Debian packages copied beside
# them (tools/build-web). The targets carry the names the desktop build gets from cmake/Dependencies.cmake,
# so src/ links the same way in both builds.
set(PAWHAVEN_WEB_PREFIX "" CACHE PATH "Where tools/build-web installed the emscripten-built dependencies")
if(NOT PAWHAVEN_WEB_PREFIX)
    message(FATAL_ERROR "PAWHAVEN_WEB_PREFIX is not set; build the web version with tools/build-web")
endif()
set(web_include "${PAWHAVEN_WEB_PREFIX}/include")
set(web_lib "${PAWHAVEN_WEB_PREFIX}/lib")

# web_library(TARGET INCLUDE_DIRS <dirs> LIBS <archive names> [DEFINES <defs>] [DEPS <targets>])
function(web_library target)
    cmake_parse_arguments(arg "" "" "INCLUDE_DIRS;LIBS;DEFINES;DEPS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(archives)
    foreach(lib IN LISTS arg_LIBS)
        if(NOT EXISTS "${web_lib}/lib${lib}.a")
            message(FATAL_ERROR "${web_lib}/lib${lib}.a is missing; run tools/build-web")
        endif()
        list(APPEND archives "${web_lib}/lib${lib}.a")
    endforeach()
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE_DIRS}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE_DIRS}"
        INTERFACE_LINK_LIBRARIES "${archives};${arg_DEPS}"
        INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

web_library(SDL2::SDL2 INCLUDE_DIRS "${web_include}/SDL2" LIBS SDL2)
web_library(PkgConfig::FREETYPE INCLUDE_DIRS "${web_include}/freetype2" LIBS freetype)
web_library(SDL2_ttf::SDL2_ttf INCLUDE_DIRS "${web_include}/SDL2" LIBS SDL2_ttf DEPS "PkgConfig::FREETYPE;SDL2::SDL2")
web_library(SDL2_mixer::SDL2_mixer INCLUDE_DIRS "${web_include}/SDL2" LIBS SDL2_mixer DEPS SDL2::SDL2)
web_library(SDL2_image::SDL2_image INCLUDE_DIRS "${web_include}/SDL2" LIBS SDL2_image DEPS SDL2::SDL2)
web_library(PkgConfig::BULLET INCLUDE_DIRS "${web_include}/bullet"
    LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath)
web_library(box2d::box2d INCLUDE_DIRS "${web_include}" LIBS box2d)
web_library(fmt::fmt INCLUDE_DIRS "${web_include}" LIBS fmt)
web_library(meshoptimizer::meshoptimizer INCLUDE_DIRS "${web_include}" LIBS meshoptimizer)
web_library(GTest::gtest INCLUDE_DIRS "${web_include}" LIBS gtest)
web_library(GTest::gmock INCLUDE_DIRS "${web_include}" LIBS gmock DEPS GTest::gtest)
web_library(GTest::gtest_main INCLUDE_DIRS "${web_include}" LIBS gtest_main DEPS GTest::gtest)
# WebGL 2 through emscripten's GLES3 headers: nothing to link.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only packages, copied from the Debian packages' /usr/include (see tools/build-web).
set(web_headers "${PAWHAVEN_WEB_PREFIX}/debian-headers")
foreach(target IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${web_headers}")
endforeach()
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE "${web_headers}/tweeny")
